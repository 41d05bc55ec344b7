// One item delegate per editor kind of a grid column: a one-line text edit,
// a multi-line text edit (Enter makes a new line; leaving the cell keeps the
// text), a drop-down list (only its items; a value that is not one of them
// is shown as it stands and is left alone unless an item is picked; a long
// list drops down with a limited number of visible lines), an
// editable drop-down (free text or an item), and a check box drawn centred
// that toggles on a click or the space bar (a data check box toggles its
// "Y"/"N" text, a real check box its state). Drop-down items are read from
// the model's Items_Role when the editor opens, so refilled lists apply.
#pragma once
#include <QStyledItemDelegate>

#include "table_kit/Grid_Data.h"

class Text_Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

class Multi_Line_Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

class Drop_Down_Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // editable: an editable drop-down (free text allowed) instead of a list.
    Drop_Down_Delegate(bool editable, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    bool editable_;
};

class Check_Box_Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return nullptr;
    }
};

// The delegate for an editor kind, parented to `parent`; nullptr for the
// row-number column (the view's default delegate shows it, read-only).
QStyledItemDelegate* Make_Delegate(Editor_Kind kind, QObject* parent);
