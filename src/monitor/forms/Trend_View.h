// What the monitor window asks of its trend, the one part of it drawn by
// Qt Charts. Qt Charts (and the OpenGL libraries it brings) would add a
// megabyte to every start of the Configurator although most sessions never
// open the monitor, so the trend is built as a module of its own
// (src/monitor/forms/trend/, loaded by Trend_Loader.h on the monitor's
// first opening) and the window sees it only through this interface. Only
// plain values cross it: the module links Qt Widgets and Qt Charts and no
// library of ours, so it holds no copy of any state of the program.
#pragma once
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <utility>
#include <vector>

class QWidget;

// One sample of a trended variable: its index, when it was taken and its value.
struct Trend_Point {
    std::size_t Variable = 0;
    qint64 Ms_Since_Epoch = 0;
    double Value = 0;
};

// The trend: one line per variable shown, the time on the x axis over the
// last few minutes. While it follows the time the x axis moves with the
// newest sample and the y axis fits what is shown; zooming (a drag, a right
// click) or Pause stops the following, which Reset_Zoom takes up again.
// The object is its Widget(), owned by the widget's parent.
class Trend_View {
public:
    static constexpr int Longest_Minutes = 60;

    virtual QWidget* Widget() = 0;
    // The area the user drags in to zoom.
    virtual QWidget* Plot_Area() = 0;
    // The variables shown, with their names; lines of others are removed.
    virtual void Show_Variables(const std::vector<std::pair<std::size_t, QString>>& variables) = 0;
    virtual void Add(const std::vector<Trend_Point>& points) = 0;
    virtual void Set_Minutes(int minutes) = 0;
    virtual void Set_Paused(bool paused) = 0;
    virtual bool Following() const = 0;
    virtual void Reset_Zoom() = 0;
    virtual void Set_Time_Title(const QString& title) = 0;
    virtual int Line_Count() const = 0;
    // The values a variable's line holds, oldest first (none when not shown).
    virtual std::vector<double> Values(std::size_t variable) const = 0;

protected:
    ~Trend_View() = default;   // the widget's parent deletes it
};

// The module's one entry point, looked up by this name: a new trend in
// `parent`, or null when the module was built for another version of this
// interface (a stale module left in a folder). Raise the version whenever
// the interface above changes.
inline constexpr int Trend_Interface_Version = 1;
inline constexpr const char* Trend_Factory_Name = "cs48210_make_trend_view";
using Trend_Factory = Trend_View* (*)(int interface_version, QWidget* parent);
