/*
 * Supplies an in-memory row of one text, one int, one double and one long long, and a model that
 * describes those four columns. Reads are selected by column number. A typed getter asked for
 * another type's column answers with its type's maximum, the same value that stands for a missing
 * number and turns into an empty text. The fields are public, so a test can change a row or flip
 * the model's switches after construction, and display reads of all rows add up in one shared
 * counter.
 */
#pragma once
// Rows and a model of four plain columns for the table framework's tests.

#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QVector>

#include <boost/make_shared.hpp>

#include <atomic>
#include <cfloat>
#include <climits>
#include <string>
#include <vector>

namespace wntest {

enum ETestColumn { ColText, ColInt, ColDouble, ColLong, ColTestCount };

class CTestRow : public QY::IBaseHpfTableData
{
public:
    CTestRow(std::string key, QString text, int whole, double real, long long big = LLONG_MAX)
        : m_strKey(std::move(key))
        , m_qsText(std::move(text))
        , m_iWhole(whole)
        , m_dReal(real)
        , m_llBig(big)
    {
    }

    QString getDisplayQString(int column) override
    {
        // Only display reads count; a direct getQString call leaves the counter alone. It is
        // shared by all rows and nothing here resets it, so a test should compare differences.
        ++s_nDisplayCalls;
        return getQString(column);
    }
    QString getQString(int column) override
    {
        switch (column) {
        case ColText:
            return m_qsText;
        case ColInt:
            // INT_MAX marks a missing value and gives an empty text, while 0 still gives "0".
            return m_iWhole == INT_MAX ? QString() : QString::number(m_iWhole);
        case ColDouble:
            return m_dReal == DBL_MAX ? QString() : QString::number(m_dReal, 'f', 2);
        case ColLong:
            return m_llBig == LLONG_MAX ? QString() : QString::number(m_llBig);
        default:
            return {};
        }
    }
    int getInt(int column) override { return column == ColInt ? m_iWhole : INT_MAX; }
    double getDouble(int column) override { return column == ColDouble ? m_dReal : DBL_MAX; }
    long long getLongLong(int column) override { return column == ColLong ? m_llBig : LLONG_MAX; }
    // The pointer leads into the row itself and holds only while the row lives. The default column
    // of -1 matches no real column, so a row starts without a colour.
    const QColor* getColor(int column) override { return column == m_iColorColumn ? &m_color : nullptr; }
    std::string key() override { return m_strKey; }
    QY::CAlignFlags alignFlag(int column) override
    {
        return column == m_iAlignColumn ? QY::CAlignFlags(QY::AlignRight | QY::AlignVCenter) : QY::noAlign();
    }
    bool isIgnoreSummary() override { return m_bIgnore; }
    bool isPrecFactorAtttibute() override { return m_iPrecFactor > 0; }
    int getPrecFactor() override { return m_iPrecFactor; }
    bool isPrecFactorColumn(int column) override { return column == ColInt || column == ColLong; }

    std::string m_strKey;
    QString m_qsText;
    int m_iWhole;
    double m_dReal;
    long long m_llBig;
    bool m_bIgnore = false;
    int m_iPrecFactor = 0;
    int m_iColorColumn = -1;
    int m_iAlignColumn = -1;
    QColor m_color = Qt::red;
    static inline std::atomic<long long> s_nDisplayCalls{0};
};

using TestRowPtr = boost::shared_ptr<CTestRow>;

inline TestRowPtr testRow(const std::string& key, const QString& text, int whole, double real,
                          long long big = LLONG_MAX)
{
    return boost::make_shared<CTestRow>(key, text, whole, real, big);
}

class CTestModel : public QY::IBaseHpfTableModel
{
public:
    explicit CTestModel(bool bStatistics = true)
        : QY::IBaseHpfTableModel(bStatistics)
    {
    }
    int columnCount() override { return ColTestCount; }
    QString columnHeader(int column) override
    {
        static const char* s_names[] = {"文本", "整数", "小数", "长整"};
        // The range check guards the array: columns -1 and 4 give an empty header.
        return column >= 0 && column < ColTestCount ? QString::fromUtf8(s_names[column]) : QString();
    }
    QVariant::Type columnType(int column) override
    {
        switch (column) {
        case ColInt:
            return QVariant::Int;
        case ColDouble:
            return QVariant::Double;
        case ColLong:
            return QVariant::LongLong;
        default:
            return QVariant::String;
        }
    }
    bool isValueCompare(int) override { return m_bValueCompare; }
    bool isReverseSortAfterInit() override { return m_bReverseFirst; }

    bool m_bValueCompare = false;
    bool m_bReverseFirst = false;
};

// Keeps the order of the rows and any duplicate keys; each pointer must be non-null.
inline std::vector<std::string> keysOf(const QVector<QY::HpfRowPtr>& rows)
{
    std::vector<std::string> keys;
    for (const auto& row : rows)
        keys.push_back(row->key());
    return keys;
}

} // namespace wntest
