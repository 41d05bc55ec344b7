// The trend's lines and axes, and the module's entry point.
#include "monitor/forms/trend/Trend_Chart.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

// The function is exported without C++ name mangling so the loader can find it by
// Trend_Factory_Name. A version mismatch returns null, so the loader reports a stale module
// instead of using it.
extern "C" Q_DECL_EXPORT Trend_View* cs48210_make_trend_view(int interface_version, QWidget* parent)
{
    if (interface_version != Trend_Interface_Version)
        return nullptr;
    return new Trend_Chart(parent);
}

// Both axes are added before any line exists, so Show_Variables can attach each new line to them.
// The closing Follow gives the empty trend a value range around 0 to 1.
Trend_Chart::Trend_Chart(QWidget* parent)
    : QChartView(parent), chart_(new QChart), time_axis_(new QDateTimeAxis), value_axis_(new QValueAxis)
{
    setObjectName("Trend_Chart");
    chart_->legend()->setAlignment(Qt::AlignRight);
    time_axis_->setFormat("HH:mm:ss");
    time_axis_->setTickCount(7);
    chart_->addAxis(time_axis_, Qt::AlignBottom);
    chart_->addAxis(value_axis_, Qt::AlignLeft);
    setChart(chart_);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    Follow();
}

void Trend_Chart::Show_Variables(const std::vector<std::pair<std::size_t, QString>>& variables)
{
    QHash<std::size_t, QLineSeries*> kept;
    for (const auto& [variable, name] : variables) {
        // Taking each wanted line out of series_ leaves there only the lines no longer asked for,
        // which the loop below deletes. A line that is kept keeps its points and the name it was
        // first given.
        QLineSeries* line = series_.take(variable);
        if (line == nullptr) {
            line = new QLineSeries(chart_);
            line->setName(name);
            chart_->addSeries(line);
            line->attachAxis(time_axis_);
            line->attachAxis(value_axis_);
        }
        kept.insert(variable, line);
    }
    for (QLineSeries* gone : std::as_const(series_)) {
        chart_->removeSeries(gone);
        delete gone;
    }
    series_ = kept;
    Follow();
}

// Points are added while paused too, so that nothing is missing after it.
void Trend_Chart::Add(const std::vector<Trend_Point>& points)
{
    if (points.empty())
        return;
    // The cut is measured from the batch's last point. Points more than an hour older than it are
    // dropped, but only from lines that receive points in this batch.
    const qint64 oldest_kept = points.back().Ms_Since_Epoch - qint64{Longest_Minutes} * 60000;
    // Points are grouped by line so each line gets one append. Points of variables not shown are
    // dropped here.
    QHash<std::size_t, QList<QPointF>> added;
    for (const Trend_Point& point : points)
        if (series_.contains(point.Variable))
            added[point.Variable].append(QPointF(double(point.Ms_Since_Epoch), point.Value));
    for (auto it = added.cbegin(); it != added.cend(); ++it) {
        QLineSeries* line = series_.value(it.key());
        line->append(it.value());
        int old = 0;
        // Counting from the front relies on each line's points being in time order. The old points
        // then go in one removePoints call.
        while (old < line->count() && line->at(old).x() < oldest_kept)
            ++old;
        if (old > 0)
            line->removePoints(0, old);
    }
    Follow();
}

void Trend_Chart::Set_Minutes(int minutes)
{
    minutes_ = std::clamp(minutes, 1, Longest_Minutes);
    Follow();
}

void Trend_Chart::Set_Paused(bool paused)
{
    paused_ = paused;
    Follow();
}

void Trend_Chart::Reset_Zoom()
{
    zoomed_ = false;
    chart_->zoomReset();
    Follow();
}

void Trend_Chart::Set_Time_Title(const QString& title)
{
    time_axis_->setTitleText(title);
}

std::vector<double> Trend_Chart::Values(std::size_t variable) const
{
    std::vector<double> values;
    if (QLineSeries* line = series_.value(variable))
        for (const QPointF& point : line->points())
            values.push_back(point.y());
    return values;
}

// A drag zooms in (the chart view does it) and a right click zooms out;
// either way the axes stay where the user put them. A click that zoomed
// nothing leaves the trend following the time.
void Trend_Chart::mouseReleaseEvent(QMouseEvent* event)
{
    // The ranges are read before the chart view handles the release, so any change it makes to
    // them marks the trend as zoomed. Nothing here clears zoomed_.
    const QDateTime first = time_axis_->min(), last = time_axis_->max();
    const double low = value_axis_->min(), high = value_axis_->max();
    QChartView::mouseReleaseEvent(event);
    if (time_axis_->min() != first || time_axis_->max() != last || value_axis_->min() != low
        || value_axis_->max() != high)
        zoomed_ = true;
}

// The last minutes up to the newest point, and the values they hold.
void Trend_Chart::Follow()
{
    if (!Following())
        return;
    // The window ends at the current clock time rather than at a sample, so a Follow with no new
    // points still moves the x axis.
    qint64 newest = QDateTime::currentMSecsSinceEpoch();
    double low = INFINITY, high = -INFINITY;
    const qint64 first = newest - qint64{minutes_} * 60000;
    for (QLineSeries* line : std::as_const(series_))
        for (const QPointF& point : line->points())
            if (point.x() >= double(first)) {
                low = std::min(low, point.y());
                high = std::max(high, point.y());
            }
    time_axis_->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(newest));
    if (!std::isfinite(low)) {
        low = 0;
        high = 1;
    }
    // For values from 10 to 30 the margin is 1, giving 9 to 31 before nice numbers. A flat line at
    // 200 gets a margin of 10, and a flat line at 0 gets a margin of 1.
    const double margin = high > low ? (high - low) * 0.05 : std::max(1.0, std::fabs(high) * 0.05);
    value_axis_->setRange(low - margin, high + margin);
    value_axis_->applyNiceNumbers();
}
