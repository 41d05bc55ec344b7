// Button pictures read on first use from the copies in the program.
#include "shell/forms/Button_Pictures.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <vector>

#include "shell/Button_Picture_List.h"

namespace {

// Holds the names of a picture's copies and reads one into its icon only
// when a size is asked for that this copy serves. The copy chosen is the
// one Qt's own icons choose: the smallest at least as large as asked, else
// the largest; the icon then scales and greys it as any icon does.
class Picture_On_Demand : public QIconEngine {
public:
    Picture_On_Demand(const char* name, std::vector<int> sizes) : name_(QString::fromLatin1(name)), sizes_(sizes) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        Serving(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // `size` in device pixels; the caller sets the pixel ratio of the result.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Serving(size).pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Serving(size).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : sizes_)
            sizes.append(QSize(side, side));
        return sizes;
    }
    QString key() const override { return QStringLiteral("Picture_On_Demand"); }
    QIconEngine* clone() const override { return new Picture_On_Demand(*this); }

private:
    // The icon holding the copy that serves `size`, read now if it is not yet.
    const QIcon& Serving(const QSize& size)
    {
        const int wanted = size.width() * size.height();
        auto large_enough = std::find_if(sizes_.begin(), sizes_.end(), [&](int side) { return side * side >= wanted; });
        const int side = large_enough != sizes_.end() ? *large_enough : sizes_.back();
        if (std::find(read_.begin(), read_.end(), side) == read_.end()) {
            // Read as PNG by name: a reader left to recognise the format
            // would load every image-format plug-in to ask each of them.
            QImageReader reader(QStringLiteral(":/button_pictures/%1-%2.png").arg(name_).arg(side), "png");
            reader.setAutoDetectImageFormat(false);
            icon_.addPixmap(QPixmap::fromImage(reader.read()));
            read_.push_back(side);
        }
        return icon_;
    }

    QString name_;
    std::vector<int> sizes_;
    std::vector<int> read_;
    QIcon icon_;
};

} // namespace

static void Register_Copies()
{
    Q_INIT_RESOURCE(Button_Pictures);
}

QIcon Button_Picture(const QStyle& style, QStyle::StandardPixmap picture)
{
    static const bool registered = (Register_Copies(), true);
    (void)registered;
    for (const Button_Picture_Copies& copies : Button_Picture_List)
        if (copies.picture == picture)
            return QIcon(new Picture_On_Demand(copies.name, std::vector<int>(copies.sizes)));
    return style.standardIcon(picture);
}
