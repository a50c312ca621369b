#pragma once
// A row of the high-performance table framework, held by boost::shared_ptr
// and shared by the model, the table's view and callers. The framework reads
// it from the GUI thread while a worker may build or replace rows, so a row
// that changes after it was handed over must guard itself.
//
// Every operation has a default; a row overrides what it shows. Numbers read
// the no-value markers (INT_MAX, the largest double, LLONG_MAX) by default.

#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <string>

namespace QY {

class WNPLATFORM_EXPORT IBaseHpfTableData
{
public:
    virtual ~IBaseHpfTableData();

    // The text a cell shows (default: getQString).
    virtual QString getDisplayQString(int column);
    // The raw text of a cell, for text sorting and range filters (default "").
    virtual QString getQString(int column);
    virtual int getInt(int column);
    virtual double getDouble(int column);
    virtual long long getLongLong(int column);
    // The cell's text colour; null for the table's default.
    virtual const QColor* getColor(int column);
    // The row's identity in its model.
    virtual std::string key() = 0;
    // The key as a QString (the key's bytes read as UTF-8).
    virtual QString qsKey();
    // The text a column filter tests (default: the display text).
    virtual QString getFilterQString(int column);
    // The text a range filter reads as a number (default: getQString).
    virtual QString getRangeFilterQString(int column);
    // A unit shown after the cell's text (default "").
    virtual QString getDisplayUnit(int column);
    // The index of a named item of the row, -1 for none.
    virtual int getIndexFromName(const QString& name);
    virtual QString getItemIconKey(int column);
    virtual QString getItemIconTip(int column);
    // Whether the cell shows a tip when the pointer rests on it.
    virtual bool isShowUnderTip(int column);
    virtual QString getUnderTipText(int column);
    // The cell's own alignment; noAlign() to take the column's.
    virtual CAlignFlags alignFlag(int column);
    // 64-bit hash of the key (utils::hash of key()).
    virtual std::uint64_t hashKey();
    virtual bool is32HexMode();
    // Rows that the statistics leave out.
    virtual bool isIgnoreSummary();
    // Rows whose precision-factor columns hold millionths: the statistics
    // scale them and show getPrecFactor() decimals.
    virtual bool isPrecFactorAtttibute();
    virtual int getPrecFactor();
    virtual bool isPrecFactorColumn(int column);
    // Takes another row's values (default: nothing).
    virtual void assign(const boost::shared_ptr<IBaseHpfTableData>& other);

    // Beyond the terminal's own slots, so that their order stays as it is.
    // The number a range filter tests; false when the cell has none.
    // Default: getRangeFilterQString read as a number. A row that holds its
    // numbers answers here without making the text.
    virtual bool getRangeFilterNumber(int column, double& value);
};

} // namespace QY
