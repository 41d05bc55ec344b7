// The rule and variable tables of the monitor window.
#include "monitor/forms/Monitor_Models.h"

#include <QColor>

#include "localisation/Lang_Text.h"
#include "monitor/Monitor_Report.h"
#include "monitor/Monitor_Texts.h"
#include "probe/Probe_Report.h"
#include "ui/Qt_Text.h"

namespace {

// These are the background colours of the last-result cell: Answered for an Ok outcome, Failed for
// any other outcome of a polled rule.
const QColor Answered(200, 240, 200);
const QColor Failed(255, 205, 205);

// Rejects an index that is invalid or that lies past the model's current rows or columns, so
// data() can index its vectors directly.
bool Valid(const QModelIndex& index, int rows, int columns)
{
    return index.isValid() && index.row() < rows && index.column() < columns;
}

// Sends one dataChanged over the whole table rather than one per cell. On an empty model it sends
// nothing, because a range ending at row -1 would be invalid.
void Refresh_All(QAbstractTableModel& model)
{
    const int rows = model.rowCount(), columns = model.columnCount();
    if (rows > 0)
        emit model.dataChanged(model.index(0, 0), model.index(rows - 1, columns - 1));
}

}   // namespace

Rule_Status_Model::Rule_Status_Model(const Text_Table& texts, QObject* parent)
    : QAbstractTableModel(parent), texts_(texts)
{
}

void Rule_Status_Model::Reset(std::vector<Monitor_Rule> rules, int timeout_ms)
{
    beginResetModel();
    rules_ = std::move(rules);
    // Every state starts as a default Rule_Status, so a row shows Not_Polled until a refresh
    // brings a polled state.
    states_.assign(rules_.size(), {});
    timeout_ms_ = timeout_ms;
    endResetModel();
}

void Rule_Status_Model::Refresh(std::vector<Rule_Status> states)
{
    // A snapshot whose length differs from the rules belongs to another rule set and is dropped.
    // This keeps states_ the same size as rules_ for data().
    if (states.size() != rules_.size())
        return;
    states_ = std::move(states);
    Refresh_All(*this);
}

void Rule_Status_Model::Relabel()
{
    // The cells are refreshed along with the headers, because the last-result column is built from
    // the text table as well.
    emit headerDataChanged(Qt::Horizontal, 0, Column_Count - 1);
    Refresh_All(*this);
}

int Rule_Status_Model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rules_.size());
}

int Rule_Status_Model::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Column_Count;
}

QVariant Rule_Status_Model::data(const QModelIndex& index, int role) const
{
    if (!Valid(index, rowCount(), Column_Count))
        return {};
    const Monitor_Rule& rule = rules_[static_cast<std::size_t>(index.row())];
    const Rule_Status& status = states_[static_cast<std::size_t>(index.row())];
    // Only a rule that has been polled is coloured. Before its first result the cell keeps the
    // view's own background.
    if (role == Qt::BackgroundRole && index.column() == Col_Last && status.Polled)
        return status.Last.Outcome == Probe_Outcome::Ok ? Answered : Failed;
    // The poll time and the four counts are aligned right; the last result, being text, keeps the
    // default alignment.
    if (role == Qt::TextAlignmentRole && index.column() >= Col_Poll && index.column() != Col_Last)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    // The mnemonic, when present, follows the rule's name after two spaces.
    case Col_Rule: return Q(Rule_Name(rule.Rule) + (rule.Rule.Mnemonic.empty() ? "" : "  " + rule.Rule.Mnemonic));
    case Col_Slave: return Q(Slave_Text(rule.Rule));
    case Col_Poll: return rule.Poll_Ms;
    case Col_Last:
        return status.Polled ? Q(Result_Text(rule.Rule, status.Last, texts_, timeout_ms_))
                             : Q(texts_[Monitor_Text::Not_Polled]);
    case Col_Answers: return QVariant::fromValue<qulonglong>(status.Answers);
    case Col_Exceptions: return QVariant::fromValue<qulonglong>(status.Exceptions);
    case Col_Timeouts: return QVariant::fromValue<qulonglong>(status.Timeouts);
    case Col_Failures: return QVariant::fromValue<qulonglong>(status.Failures);
    default: return {};
    }
}

QVariant Rule_Status_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Column_Count)
        return {};
    // Sections map onto consecutive text entries: section 3 gives Rule_Col_First + 3, the
    // last-result header.
    return Q(texts_[Monitor_Text::Rule_Col_First + section]);
}

Variable_Status_Model::Variable_Status_Model(const Text_Table& texts, QObject* parent)
    : QAbstractTableModel(parent), texts_(texts)
{
}

void Variable_Status_Model::Reset(std::vector<TIEC61850_Var> variables, std::vector<Monitor_Rule> rules)
{
    beginResetModel();
    variables_ = std::move(variables);
    rules_ = std::move(rules);
    // The trend choices are cleared because their indexes referred to the old list. Trend_Changed
    // then lets the window pass the empty set to the trend and the monitor.
    states_.assign(variables_.size(), {});
    trended_.clear();
    endResetModel();
    emit Trend_Changed();
}

void Variable_Status_Model::Refresh(std::vector<Variable_Status> states)
{
    if (states.size() != variables_.size())
        return;
    states_ = std::move(states);
    Refresh_All(*this);
}

void Variable_Status_Model::Relabel()
{
    // Only the headers change here; unlike the rule table, no cell of this table comes from the
    // text table.
    emit headerDataChanged(Qt::Horizontal, 0, Column_Count - 1);
}

QString Variable_Status_Model::Name(std::size_t variable) const
{
    return variable < variables_.size() ? Q(variables_[variable].Name) : QString();
}

int Variable_Status_Model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(variables_.size());
}

int Variable_Status_Model::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Column_Count;
}

QVariant Variable_Status_Model::data(const QModelIndex& index, int role) const
{
    if (!Valid(index, rowCount(), Column_Count))
        return {};
    const std::size_t row = static_cast<std::size_t>(index.row());
    const Variable_Status& status = states_[row];
    // An empty decoded value marks a variable that has not been read yet. Its row then shows only
    // the name.
    const bool known = !status.Value.Value.empty();
    if (role == Qt::CheckStateRole && index.column() == Col_Name)
        return trended_.count(row) ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Col_Name: return Q(variables_[row].Name);
    case Col_Value: return known ? Q(status.Value.Value) : QString();
    case Col_Raw: return known ? Q(status.Value.Raw) : QString();
    // substr(11) drops the date and its following space from Time_Stamp, which leaves the time of
    // day with milliseconds.
    case Col_Time: return known ? Q(Time_Stamp(status.Time).substr(11)) : QString();
    // The rule index is checked against rules_ so that a state naming a rule outside the list
    // shows nothing.
    case Col_Rule: return known && status.Rule < rules_.size() ? Q(Rule_Name(rules_[status.Rule].Rule)) : QString();
    default: return {};
    }
}

bool Variable_Status_Model::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!Valid(index, rowCount(), Column_Count) || index.column() != Col_Name || role != Qt::CheckStateRole)
        return false;
    const std::size_t row = static_cast<std::size_t>(index.row());
    // Ticking the box adds the row to the trended set and unticking removes it. Inserting twice or
    // erasing a missing row changes nothing.
    if (value.toInt() == Qt::Checked)
        trended_.insert(row);
    else
        trended_.erase(row);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // The window listens for this signal to pass the new set to the trend and the monitor.
    emit Trend_Changed();
    return true;
}

Qt::ItemFlags Variable_Status_Model::flags(const QModelIndex& index) const
{
    if (!Valid(index, rowCount(), Column_Count))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the name column carries the checkbox; every other cell is just enabled and selectable.
    return index.column() == Col_Name ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant Variable_Status_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Column_Count)
        return {};
    return Q(texts_[Monitor_Text::Variable_Col_First + section]);
}
