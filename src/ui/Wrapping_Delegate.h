// Rows as high as their texts wrapped in the column's width, for list and
// tree views whose lines carry long texts (a view's own row heights count
// only the line breaks written into a text). Columns that size themselves
// to their contents never wrap. The view lays its rows out anew whenever a
// column's width changes.
#pragma once
#include <QStyledItemDelegate>

class QTreeView;

class Wrapping_Delegate : public QStyledItemDelegate {
public:
    // Made for `view`, set as its delegate and owned by it.
    static Wrapping_Delegate* Install(QTreeView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    explicit Wrapping_Delegate(QTreeView* view);
    int Text_Width(const QModelIndex& index) const;

    QTreeView* view_;
};
