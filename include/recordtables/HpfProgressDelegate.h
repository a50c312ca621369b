#pragma once
// A record-table column delegate that shows a cell whose text is a done
// amount and a total joined by " / " ("3200 / 10000", "12万 / 30万") as the
// text over a progress strip along the cell's bottom edge. Amounts written
// with "万" are read without it; the cell shows its text unchanged. A cell
// whose text is empty or not two parts around " / " stays blank; an amount
// that does not read as a number reads as 0. The strip is as wide as done
// over total bounded to the cell, at least 3 pixels, in the colour
// "clr_task_progress_background".

#include "foundation/WnExport.h"

#include "basewidget/BaseTableColumnSimpleTextDelegate.h"

namespace WN {

class WNCONTROLS_EXPORT CHpfProgressDelegate : public QY::CBaseTableColumnSimpleTextDelegate
{
public:
    CHpfProgressDelegate(int column, QY::CEventDeliverer* pOwner);
    ~CHpfProgressDelegate() override;

    // 120: room for the text and a readable strip.
    int getAdjustedWidth() override;
    QString getText(const std::string& key) override;
    void handlePaint(const std::string& key, QRect rect, QPainter* pPainter, bool bSelected) override;
    bool isDrawTextSelf() override;

protected:
    // The text without any "万".
    static QString cutStr(const QString& text);
};

} // namespace WN
