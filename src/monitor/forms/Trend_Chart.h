// The trend of the monitor window: one line per ticked variable, the time
// on the x axis over the last few minutes, drawn by Qt Charts. While it
// follows the time the x axis moves with the newest sample and the y axis
// fits what is shown; a drag zooms into a rectangle and a right click
// zooms out, either of which (like Pause) stops the following, which
// Reset zoom takes up again. Samples older than the longest window offered
// are dropped, so a trend left running holds a bounded number of points.
#pragma once
#include <QChartView>
#include <QHash>
#include <vector>

#include "monitor/Live_Monitor.h"

class QChart;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

class Trend_Chart : public QChartView {
    Q_OBJECT
public:
    static constexpr int Longest_Minutes = 60;

    explicit Trend_Chart(QWidget* parent = nullptr);

    // The variables shown, with their names; lines of others are removed.
    void Show_Variables(const std::vector<std::pair<std::size_t, QString>>& variables);
    void Add(const std::vector<Trend_Sample>& samples);
    void Set_Minutes(int minutes);
    void Set_Paused(bool paused);
    bool Paused() const { return paused_; }
    bool Following() const { return !paused_ && !zoomed_; }
    void Reset_Zoom();
    void Set_Time_Title(const QString& title);
    int Points(std::size_t variable) const;
    const QHash<std::size_t, QLineSeries*>& Lines() const { return series_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Follow();

    QChart* chart_;
    QDateTimeAxis* time_axis_;
    QValueAxis* value_axis_;
    QHash<std::size_t, QLineSeries*> series_;
    int minutes_ = 5;
    bool paused_ = false;
    bool zoomed_ = false;
};
