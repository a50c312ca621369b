// The edits and cells of the widget foundations, with sample data, for the
// gallery's foundation page.

#include "../GalleryPage.h"

#include "foundation/CompactSelectWidget.h"
#include "foundation/HighPerParamCell.h"
#include "foundation/LeftLabelLineEdit.h"
#include "foundation/SafeTextEdit.h"
#include "foundation/ShortLineEdit.h"
#include "foundation/ShortParameterCell.h"
#include "foundation/ShortcutKeyLineEdit.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

// Fills a page with one labelled row for each edit or cell, given sample values and ranges, and
// hooks the finished form into whatever layout the page has. CEditsPage calls it on a section of
// its own; its demo then finds the price cell by type and types a value beyond the range. The
// function keeps no pointers, so later access goes through the widget tree.
void buildEditsGallery(QWidget* page)
{
    if (!page)
        return;
    // The layout has no parent until setLayout below, which also moves the widgets created on the
    // page over to the content widget.
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);

    // Free text of an instruction; keywords such as "select " are filtered out.
    auto* remark = new WN::CSafeTextEdit(1, page);
    remark->setPlainText(QStringLiteral("本笔指令用于组合调仓，请于收盘前分批完成。"));
    remark->setFixedSize(320, 64);
    form->addRow(QStringLiteral("指令备注"), remark);

    auto* compact = new WN::CCompactSelectWidget(page);
    compact->setCompactId(QStringLiteral("HT20240105001"));
    compact->setOpenDate(QStringLiteral("20240105"));
    compact->setFixedWidth(220);
    form->addRow(QStringLiteral("融券合约"), compact);

    auto* price = new WN::CHighPerParamCell(3, QStringLiteral("委托价格"), QStringLiteral("元"), page);
    // The range is 0.01 to 9999.99, and the demo depends on it: its 12000 has to lie above the
    // upper limit.
    price->setDoubleValidator(QString(), 0.01, 9999.99, 0.01, true);
    price->setString(QStringLiteral("10.52"));
    price->setFixedSize(220, 24);
    form->addRow(QStringLiteral("价格(超出范围有提示)"), price);

    auto* volume = new WN::CLeftLabelLineEdit(4, page);
    volume->setLabels({QStringLiteral("数量")});
    volume->setSpin(QString(), qMakePair(true, 100.0));
    // The edit is given as the validator's parent, so the validator is freed together with it.
    volume->setValidator(new QIntValidator(100, 1000000, volume));
    volume->setEmptyHintText(QStringLiteral("请输入委托数量"));
    volume->setFixedSize(220, 24);
    form->addRow(QStringLiteral("左侧标签"), volume);

    auto* shortcut = new WN::CShortcutKeyLineEdit(5, page);
    shortcut->setEmptyHintText(QStringLiteral("买入下单"));
    shortcut->setText(QStringLiteral("买入下单(F2)"));
    shortcut->setFixedSize(220, 24);
    form->addRow(QStringLiteral("快捷键"), shortcut);

    auto* lots = new WN::CShortLineEdit(6, page);
    lots->setLabels({QStringLiteral("手")});
    lots->setSpin(QString(), qMakePair(true, 1.0));
    // The upper limit is the largest 32-bit int, the type QIntValidator works with, so in effect
    // there is only a lower limit of 1.
    lots->setValidator(new QIntValidator(1, 2147483647, lots));
    lots->setInt(1);
    lots->setFixedSize(80, 24);
    form->addRow(QStringLiteral("窄输入框"), lots);

    auto* options = new WN::CShortParameterCell(7, QStringLiteral("数量"), QStringLiteral("张"), page);
    options->setDoubleValidator(QString(), 1, 1000000, 1, true);
    options->setString(QStringLiteral("10"));
    options->setFixedSize(140, 24);
    form->addRow(QStringLiteral("窄参数框"), options);

    auto* note = new QLabel(QStringLiteral("在快捷键框中按下组合键（如 Ctrl+F5）录入；Backspace 清除。"), page);
    note->setWordWrap(true);
    form->addRow(QString(), note);

    auto* content = new QWidget(page);
    content->setLayout(form);
    // A widget can have only one layout, so an existing one is extended. Otherwise a column is
    // made, with a stretch that keeps the form at the top.
    if (QLayout* layout = page->layout()) {
        layout->addWidget(content);
    } else {
        auto* column = new QVBoxLayout(page);
        column->addWidget(content);
        column->addStretch(1);
    }
}

namespace {
class CEditsPage : public gallery::CGalleryPage
{
public:
    CEditsPage()
    {
        buildEditsGallery(addSection(QStringLiteral("编辑框与参数单元"),
                                     QStringLiteral("输入、快捷键录制与范围提示; 结束编辑后事件进入事件日志。"), true));
    }

    // A price beyond the cell's range: the cell keeps its price and tips the range.
    void playDemo() override
    {
        // The search is by type and recursive, so it does not matter that the cell now sits inside
        // the content widget. A missing cell or inner edit ends the demo quietly.
        auto* price = findChild<WN::CHighPerParamCell*>();
        QLineEdit* edit = price ? price->findChild<QLineEdit*>() : nullptr;
        if (!edit)
            return;
        edit->setFocus();
        // Selecting first makes 12000 replace 10.52. Return then ends the editing.
        edit->selectAll();
        gallery::typeInto(edit, QStringLiteral("12000"), Qt::Key_Return);
    }
};

// Registered during static initialization; the page is built when the lambda is called.
const bool s_bEditsRegistered = gallery::registerPage(
    {12, QStringLiteral("edits"), QStringLiteral("编辑与单元"), [] { return new CEditsPage; }});
} // namespace
