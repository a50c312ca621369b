#pragma once
// A framework table in a recording host, shown, for tests of column
// delegates with real mouse and key events. The table records every event
// that reaches it (and handles it as the framework does); the host records
// what climbs past it.

#include "records/HpfTestRows.h"

#include "basewidget/StandardHpfTable.h"
#include "support/Input.h"
#include "support/RecordingHost.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wntest {

class CRecordingTable : public QY::CStandardHpfTable
{
public:
    using QY::CStandardHpfTable::CStandardHpfTable;
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        m_lstEvents.push_back({id, a, b, text, data});
        if (m_fnOnEvent)
            m_fnOnEvent(id);
        return QY::CStandardHpfTable::handleEvent(id, a, b, text, data);
    }
    QVector<int> ids() const
    {
        QVector<int> out;
        for (const STRecordedEvent& e : m_lstEvents)
            out.push_back(e.id);
        return out;
    }

    QVector<STRecordedEvent> m_lstEvents;
    std::function<void(int)> m_fnOnEvent;
};

struct STTableHost {
    // Rows of (key, text of the text column), shown at once.
    explicit STTableHost(const std::vector<std::pair<std::string, QString>>& rows)
        : table(new CRecordingTable(7, &host))
    {
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
        host.resize(420, 240);
        table->setRefreshInterval(0);
        table->setDataModel(&model);
        QVector<QY::HpfRowPtr> batch;
        int i = 0;
        for (const auto& row : rows) {
            ++i;
            batch.push_back(testRow(row.first, row.second, i, i * 1.0));
        }
        model.updateDatas(batch);
        table->updateTable();
    }
    // Shows the host and paints the rows once.
    void show()
    {
        showAndWait(&host);
        viewport()->repaint();
        table->m_lstEvents.clear();
        host.clear();
    }
    QWidget* viewport() const { return table->tableView()->viewport(); }
    QRect cell(int row, int column) const
    {
        return table->tableView()->visualRect(table->tableView()->model()->index(row, column));
    }

    CTestModel model;
    CRecordingHost host;
    CRecordingTable* table;
};

} // namespace wntest
