// The monitor window's two tables as models over the monitor's last
// snapshot: one row per polled rule (its slave, poll time, last result and
// counts) and one per variable (its value, raw bytes, when it came and from
// which rule, and a box that puts it on the trend). A refresh takes the
// snapshot whole and says once that every cell may have changed: with 1024
// rules at 100 ms the view repaints what is visible, a few times a second,
// and the polling never waits for it.
#pragma once
#include <QAbstractTableModel>
#include <set>
#include <vector>

#include "monitor/Live_Monitor.h"

class Text_Table;

class Rule_Status_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Col_Rule, Col_Slave, Col_Poll, Col_Last, Col_Answers, Col_Exceptions, Col_Timeouts, Col_Failures,
                  Column_Count };
    Rule_Status_Model(const Text_Table& texts, QObject* parent = nullptr);

    void Reset(std::vector<Monitor_Rule> rules, int timeout_ms);
    void Refresh(std::vector<Rule_Status> states);
    void Relabel();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Text_Table& texts_;
    std::vector<Monitor_Rule> rules_;
    std::vector<Rule_Status> states_;
    int timeout_ms_ = 0;
};

class Variable_Status_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Col_Name, Col_Value, Col_Raw, Col_Time, Col_Rule, Column_Count };
    Variable_Status_Model(const Text_Table& texts, QObject* parent = nullptr);

    void Reset(std::vector<TIEC61850_Var> variables, std::vector<Monitor_Rule> rules);
    void Refresh(std::vector<Variable_Status> states);
    void Relabel();
    const std::set<std::size_t>& Trended() const { return trended_; }
    QString Name(std::size_t variable) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void Trend_Changed();

private:
    const Text_Table& texts_;
    std::vector<TIEC61850_Var> variables_;
    std::vector<Monitor_Rule> rules_;
    std::vector<Variable_Status> states_;
    std::set<std::size_t> trended_;
};
