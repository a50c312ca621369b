/*
 * Drives the in-cell line editor of a table column through presses and keys. A press on a cell
 * opens the one shared editor over it; Enter, or a press elsewhere, closes it, and a changed text
 * reaches the host as a cell-edited event. The fixture builds a two-row table, and its host copies
 * each report for the tests to compare. The last test follows the editor's lifetime through its
 * two possible owners.
 */
#include "basewidget/BaseTableColumnLineeditDelegate.h"
#include "records/HpfTableHost.h"
#include "uievent/BaseEventId.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace wntest;
using QY::CBaseTableColumnLineeditDelegate;

namespace {

// What the host saw of each edit report, copied while the report ran.
class CEditHost : public CRecordingHost
{
public:
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        if (id == QY::BaseEventCellEdited && data)
            m_lstEdits.push_back(*static_cast<CBaseTableColumnLineeditDelegate::STCellEdit*>(data));
        // Passes the event on, so the base class still records it and count() works beside the
        // copied edits.
        return CRecordingHost::handleEvent(id, a, b, text, data);
    }
    std::vector<CBaseTableColumnLineeditDelegate::STCellEdit> m_lstEdits;
};

struct STFixture {
    STFixture()
        : host(new CEditHost)
        , table(new CRecordingTable(7, host))
        , delegate(new CBaseTableColumnLineeditDelegate(ColText, table))
    {
        auto* layout = new QVBoxLayout(host);
        layout->addWidget(table);
        host->resize(420, 240);
        table->setRefreshInterval(0);
        table->setDataModel(&model);
        model.updateDatas({testRow("a", "甲", 1, 1.0), testRow("b", "乙", 2, 2.0)});
        table->updateTable();
        table->setColumnDelegate(ColText, delegate);
        showAndWait(host);
        QApplication::setActiveWindow(host);
    }
    // Deleting the host takes the table and the delegate with it through Qt's parent chain.
    ~STFixture() { delete host; }
    QRect cell(int row) const
    {
        // visualRect answers in viewport coordinates. That is why clicks are sent to the viewport,
        // and why the rectangle can be compared with the editor's geometry once the editor is the
        // viewport's child.
        return table->tableView()->visualRect(table->tableView()->model()->index(row, ColText));
    }
    QWidget* viewport() const { return table->tableView()->viewport(); }

    // A plain member, so it is destroyed after the destructor's body has deleted the table that
    // reads from it.
    CTestModel model;
    CEditHost* host;
    CRecordingTable* table;
    CBaseTableColumnLineeditDelegate* delegate;
};

TEST(LineeditDelegate, APressOpensTheEditorOverTheCellAndEnterReportsTheChange)
{
    STFixture f;
    QY::CLineEdit* editor = f.delegate->getLineEdit();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isVisible());
    click(f.viewport(), f.cell(1).center());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->parentWidget(), f.viewport());
    EXPECT_EQ(editor->geometry(), f.cell(1));
    EXPECT_EQ(editor->text(), QStringLiteral("乙"));
    // The whole text is selected on opening, so typing replaces it: the report below says x2 and
    // not the old text with x2 added.
    EXPECT_EQ(editor->selectedText(), QStringLiteral("乙"));
    EXPECT_EQ(f.delegate->editingKey(), "b");

    type(editor, "x2");
    key(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(f.delegate->isEditing());
    ASSERT_EQ(f.host->m_lstEdits.size(), 1u);
    // The report names the row by its key as well as by its number.
    EXPECT_EQ(f.host->m_lstEdits[0].strKey, "b");
    EXPECT_EQ(f.host->m_lstEdits[0].iRow, 1);
    EXPECT_EQ(f.host->m_lstEdits[0].iColumn, ColText);
    EXPECT_EQ(f.host->m_lstEdits[0].strText, "x2");
    EXPECT_EQ(f.host->count(QY::BaseEventCellEdited), 1);
}

TEST(LineeditDelegate, EscapeOrAnUnchangedTextReportsNothing)
{
    STFixture f;
    QY::CLineEdit* editor = f.delegate->getLineEdit();
    click(f.viewport(), f.cell(0).center());
    type(editor, "zz");
    key(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    click(f.viewport(), f.cell(0).center());
    EXPECT_EQ(editor->text(), QStringLiteral("甲")); // the cell's text again
    // Enter on the cell's own text closes the editor without a report.
    key(editor, Qt::Key_Return);
    // A press on another row closes the first edit, reporting its change.
    click(f.viewport(), f.cell(0).center());
    type(editor, "y");
    click(f.viewport(), f.cell(1).center());
    EXPECT_EQ(f.delegate->editingKey(), "b");
    // Exactly one edit in all: neither the text dropped by Escape nor the unchanged one left a
    // report. It carries row a's key although the editor has already moved on to row b.
    ASSERT_EQ(f.host->m_lstEdits.size(), 1u);
    EXPECT_EQ(f.host->m_lstEdits[0].strKey, "a");
    // Below the rows: the editor closes.
    click(f.viewport(), QPoint(f.cell(1).center().x(), f.viewport()->height() - 3));
    EXPECT_FALSE(f.delegate->isEditing());
    EXPECT_FALSE(editor->isVisible());
}

TEST(LineeditDelegate, TheEditorGoesWithTheDelegateOrItsTable)
{
    QPointer<QY::CLineEdit> editor;
    {
        CRecordingHost owner;
        auto delegate = std::make_unique<CBaseTableColumnLineeditDelegate>(0, &owner);
        editor = delegate->getLineEdit();
        // This owner has no table, so the editor gets no parent widget and only the delegate can
        // delete it.
        EXPECT_EQ(editor->parentWidget(), nullptr);
    }
    EXPECT_TRUE(editor.isNull());
    {
        STFixture f;
        click(f.viewport(), f.cell(0).center());
        editor = f.delegate->getLineEdit();
    }
    // Here the editor sits in the table's viewport and goes when the fixture deletes the host.
    // QPointer turns null once its object is destroyed, so it shows this without touching freed
    // memory.
    EXPECT_TRUE(editor.isNull());
}

} // namespace
