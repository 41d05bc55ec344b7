// Row heights from wrapped texts.
#include "ui/Wrapping_Delegate.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

namespace {

// Taken off the column's width before the text is measured. Half of it is added below the wrapped
// height.
constexpr int Cell_Padding = 10;   // the style's margins around a cell's text

}   // namespace

Wrapping_Delegate::Wrapping_Delegate(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}

// Word wrap is on and eliding is off, so the painted text breaks where it was measured. A column
// resize calls doItemsLayout, which asks sizeHint again for the new widths.
Wrapping_Delegate* Wrapping_Delegate::Install(QTreeView* view)
{
    auto* delegate = new Wrapping_Delegate(view);
    view->setItemDelegate(delegate);
    view->setWordWrap(true);
    view->setTextElideMode(Qt::ElideNone);
    QObject::connect(view->header(), &QHeaderView::sectionResized, view, [view] { view->doItemsLayout(); });
    return delegate;
}

// The column's width less the indentation of the line's depth in the tree.
int Wrapping_Delegate::Text_Width(const QModelIndex& index) const
{
    int width = view_->columnWidth(index.column()) - Cell_Padding;
    // logicalIndex(0) is the column shown first, the one that carries the tree's indentation. For
    // example, a grandchild in a decorated tree has depth 1 + 2 = 3, so its width is the column
    // width less 10 less 3 × indentation.
    if (index.column() == view_->header()->logicalIndex(0)) {
        int depth = view_->rootIsDecorated() ? 1 : 0;
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            ++depth;
        width -= depth * view_->indentation();
    }
    // The width is kept at least 1, so boundingRect always gets a positive width to wrap in.
    return std::max(width, 1);
}

QSize Wrapping_Delegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (view_->header()->sectionResizeMode(index.column()) == QHeaderView::ResizeToContents)
        return size;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QRect wrapped =
        item.fontMetrics.boundingRect(QRect(0, 0, Text_Width(index), 1 << 20), Qt::TextWordWrap, index.data().toString());
    // The result is never lower than the style's own hint, so a short text keeps the normal row
    // height.
    size.setHeight(std::max(size.height(), wrapped.height() + Cell_Padding / 2));
    return size;
}
