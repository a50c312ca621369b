#include "EditTestSupport.h"
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/ShortLineEdit.h"
#include "foundation/ShortParameterCell.h"
#include "foundation/UiEventId.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

TEST(ShortParameterCell, EditorIsTheNarrowEditCarryingTheUnit)
{
    wntest::CRecordingHost host;
    auto* cell = new WN::CShortParameterCell(17, "数量", "张", &host);
    auto* edit = dynamic_cast<WN::CShortLineEdit*>(cell->lineEdit());
    ASSERT_NE(edit, nullptr);
    // The cell's own editor is gone: one edit, the narrow one.
    EXPECT_EQ(cell->findChildren<QY::CLineEdit*>().size(), 1);
    EXPECT_EQ(edit->parentWidget(), cell);
    EXPECT_EQ(edit->id(), 17);
    EXPECT_EQ(edit->labels(), QStringList{"张"});
    EXPECT_TRUE(edit->isLabelVisible());
    ASSERT_EQ(cell->units().size(), 1);
    EXPECT_EQ(cell->units()[0].strText, "");
    EXPECT_EQ(cell->units()[0].strUnit, "张");

    cell->resize(120, 24);
    wntest::showAndWait(&host);
    EXPECT_EQ(edit->textRightMargin(), wntest::labelWidth(*edit) + 5);
    // The name comes first, the edit takes the rest of the row.
    EXPECT_LT(cell->nameWidget()->geometry().right(), edit->x());
    EXPECT_GT(edit->width(), 0);
}

TEST(ShortParameterCell, EditsOfTheNewEditorEndAsTheCellsEvent)
{
    wntest::CRecordingHost host;
    auto* cell = new WN::CShortParameterCell(17, "", "张", &host);
    cell->setDoubleValidator(QString(), 1, 100, 1, true);
    cell->setString("1");
    wntest::showAndWait(&host);
    QY::CLineEdit* edit = cell->lineEdit();

    // Spin arrows of the narrow layout, the unit before the right edge.
    ASSERT_FALSE(edit->upSpinButton()->isHidden());
    EXPECT_EQ(edit->upSpinButton()->width(), std::min(edit->height(), 18));
    wntest::click(edit->upSpinButton());
    EXPECT_EQ(cell->toString(), "2");
    EXPECT_EQ(host.count(95), 1) << host.dump();

    wntest::key(edit, Qt::Key_Return);
    EXPECT_EQ(host.count(EventParameterCellEdited), 1) << host.dump();
    EXPECT_EQ(host.last(EventParameterCellEdited)->a, 17);

    // Losing the focus ends an edit as well.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    wntest::type(edit, "5");
    edit->clearFocus();
    EXPECT_EQ(cell->toString(), "25");
    EXPECT_EQ(host.count(EventParameterCellEdited), 2) << host.dump();
}
