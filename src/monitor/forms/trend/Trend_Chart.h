// The trend of the monitor window drawn by Qt Charts (see Trend_View.h):
// the module cs48210_trend, the only code that includes Qt Charts. Samples
// older than the longest window offered are dropped, so a trend left
// running holds a bounded number of points.
#pragma once
#include <QChartView>
#include <QHash>

#include "monitor/forms/Trend_View.h"

class QChart;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

class Trend_Chart : public QChartView, public Trend_View {
    Q_OBJECT
public:
    explicit Trend_Chart(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    QWidget* Plot_Area() override { return viewport(); }
    void Show_Variables(const std::vector<std::pair<std::size_t, QString>>& variables) override;
    void Add(const std::vector<Trend_Point>& points) override;
    void Set_Minutes(int minutes) override;
    void Set_Paused(bool paused) override;
    bool Following() const override { return !paused_ && !zoomed_; }
    void Reset_Zoom() override;
    void Set_Time_Title(const QString& title) override;
    int Line_Count() const override { return static_cast<int>(series_.size()); }
    std::vector<double> Values(std::size_t variable) const override;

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
