// The Fleet window's table: one row per configuration of PROJECTS (see
// fleet/Fleet_Overview.h), its cells as the core words them, sorted by a
// column's key. Results of a run reach a row by its configuration's name,
// whatever order the rows are sorted in.
#pragma once
#include <QAbstractTableModel>
#include <vector>

#include "fleet/Fleet_Overview.h"

class Text_Table;

class Fleet_Table_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Fleet_Table_Model(const Text_Table& texts, QObject* parent = nullptr);

    void Set_Rows(std::vector<Fleet_Row> rows);
    const std::vector<Fleet_Row>& Rows() const { return rows_; }
    // The row of `name`, or -1.
    int Row_Of(const std::string& name) const;
    // A run's result for one configuration: its facts, and its check
    // outcome when the run was a check (`check_exit` -1 leaves it).
    void Set_Result(const std::string& name, int check_exit, const Fleet_Facts& facts);
    // Relabels every cell (after a language change).
    void Relabel();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    const Text_Table& texts_;
    std::vector<Fleet_Row> rows_;
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
};
