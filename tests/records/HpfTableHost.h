#pragma once
// A framework table in a recording host, shown, for tests of column
// delegates with real mouse and key events. The table records every event
// that reaches it (and handles it as the framework does); the host records
// what climbs past it.

#include "records/HpfTestRows.h"

#include "basewidget/StandardHpfTable.h"
#include "support/Input.h"
#include "support/RecordingHost.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QAbstractItemModel>
#include <QColor>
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
    // The ids of the events that reached the table from inside it: its own
    // row events (16, 43), which it raises to itself first, are left out.
    QVector<int> ids() const
    {
        QVector<int> out;
        for (const STRecordedEvent& e : m_lstEvents) {
            if (e.id != QY::BaseEventRowClicked && e.id != QY::BaseEventRowHovered)
                out.push_back(e.id);
        }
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

// A table of any framework class over a model of the test's, in a
// recording host, without its own refresh timer: the test decides when the
// table pulls. fill() hands the model rows k0, k1, ... with texts t0, t1, ...
template <class TTable, class TModel>
struct TTableInHost {
    TTableInHost()
        : table(new TTable(5, &host))
    {
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
        host.resize(520, 300);
        table->setRefreshInterval(0);
        table->setDataModel(&model);
        host.clear();
    }
    void fill(int rows)
    {
        QVector<QY::HpfRowPtr> batch;
        for (int i = 0; i < rows; ++i)
            batch.push_back(testRow("k" + std::to_string(i), QString("t%1").arg(i), i, i * 0.5));
        model.updateDatas(batch);
    }
    QWidget* viewport() const { return table->tableView()->viewport(); }
    // A cell in the table's own coordinates (as in table->grab()).
    QRect cell(int row, int column) const
    {
        const QRect r = table->tableView()->visualRect(table->tableView()->model()->index(row, column));
        return r.translated(viewport()->mapTo(table, QPoint(0, 0)));
    }

    TModel model;
    CRecordingHost host;
    TTable* table;
};

inline QColor themeColor(const QString& key)
{
    return QY::CUiResource::instance()->color(key);
}

} // namespace wntest
