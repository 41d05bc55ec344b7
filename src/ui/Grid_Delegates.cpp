// The delegates of the grid's editor kinds.
#include "ui/Grid_Delegates.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

#include "ui/Grid_Model.h"

QWidget* Text_Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    return editor;
}

// ---- multi-line text ----

QWidget* Multi_Line_Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QPlainTextEdit(parent);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setTabChangesFocus(true);
    return editor;
}

// The editor folds a "\r\n" into one line break. The text it showed is kept
// on the editor, so that a cell left unchanged keeps its exact bytes.
void Multi_Line_Delegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* text = static_cast<QPlainTextEdit*>(editor);
    text->setPlainText(index.data(Qt::EditRole).toString());
    text->setProperty("shown_text", text->toPlainText());
}

void Multi_Line_Delegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString typed = static_cast<QPlainTextEdit*>(editor)->toPlainText();
    if (typed != editor->property("shown_text").toString())
        model->setData(index, typed, Qt::EditRole);
}

void Multi_Line_Delegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

// ---- drop-downs ----

namespace {
constexpr int Drop_Down_Visible_Items = 16;
} // namespace

Drop_Down_Delegate::Drop_Down_Delegate(bool editable, QObject* parent)
    : QStyledItemDelegate(parent), editable_(editable)
{
}

QWidget* Drop_Down_Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(editable_);
    // A list drops down below its cell with a limited number of lines (the
    // style would otherwise open it over its cell as high as the screen,
    // which the 1500 positions of a Modbus grid fill).
    combo->setStyleSheet("QComboBox { combobox-popup: 0; }");
    combo->setMaxVisibleItems(Drop_Down_Visible_Items);
    combo->addItems(index.data(Grid_Model::Items_Role).toStringList());
    if (editable_)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

void Drop_Down_Delegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    QString text = index.data(Qt::EditRole).toString();
    if (editable_) {
        combo->setEditText(text);
        return;
    }
    // A value the list does not offer shows no item; it stays unless one is picked.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void Drop_Down_Delegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    if (editable_) {
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    if (combo->currentIndex() >= 0 && combo->currentText() != index.data(Qt::EditRole).toString())
        model->setData(index, combo->currentText(), Qt::EditRole);
}

// ---- check boxes ----

namespace {

QRect Check_Box_Rect(const QStyleOptionViewItem& option)
{
    QStyleOptionButton button;
    QRect box = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &button, option.widget);
    box.moveCenter(option.rect.center());
    return box;
}

} // namespace

void Check_Box_Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // Background and selection as for any cell, without text or indicator.
    item.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    item.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, option.widget);

    QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid())
        return;
    QStyleOptionButton box;
    box.rect = Check_Box_Rect(option);
    box.state = QStyle::State_Enabled | (state.value<Qt::CheckState>() == Qt::Checked ? QStyle::State_On
                                                                                       : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

bool Check_Box_Delegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (!(index.flags() & Qt::ItemIsUserCheckable) || !index.data(Qt::CheckStateRole).isValid())
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        return true;   // a double click is two clicks already; do not start an editor
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    }
    if (!toggle)
        return false;
    bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QStyledItemDelegate* Make_Delegate(Editor_Kind kind, QObject* parent)
{
    switch (kind) {
    case Editor_Kind::Row_Number:
        return nullptr;
    case Editor_Kind::Text:
        return new Text_Delegate(parent);
    case Editor_Kind::Multi_Line_Text:
        return new Multi_Line_Delegate(parent);
    case Editor_Kind::Drop_Down_List:
        return new Drop_Down_Delegate(false, parent);
    case Editor_Kind::Editable_Drop_Down:
        return new Drop_Down_Delegate(true, parent);
    case Editor_Kind::Data_Check_Box:
    case Editor_Kind::Check_Box:
        return new Check_Box_Delegate(parent);
    }
    return nullptr;
}
