#pragma once
// The per-field formatter of the record row (CHpfData::getDataFieldDisplayString):
// one run formats one field of one record for the table's trader type.
//
// A run first decides whether the table's line may see the field (rules 14
// and 2) and which line a quick-trading deal belongs to, then formats the
// value by its type, one function per value type. Each value type tests the
// trader type, the record kind and the field id before anything else, so a
// field without a rule of its own pays only for those comparisons.
//
// A field's no-value marker (INT_MAX, LLONG_MAX) is never divided, counted in
// lots or read as a time: it reaches the number formatter as it is, which
// gives its invalid text, and the raw value keeps a marker.
//
// The run reads the record, the model and the configurations and writes only
// its four outputs; it keeps nothing. It runs on whatever thread builds the
// row or paints the cell, outside the row's lock.

#include "recordtables/HpfData.h"

#include <QString>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace gqservice {
class FieldDes;
class IData;
} // namespace gqservice

namespace WN {

class CHpfDataModel;

class CHpfDataFieldFormatter
{
public:
    // The outputs start as the row passes them: empty texts, the default
    // colour key and a raw value of 0.
    struct STOutput {
        QString& text;
        QString& colorKey;
        QString& unit;
        CHpfData::OriginData& raw;
    };

    CHpfDataFieldFormatter(const CHpfData& row, const boost::shared_ptr<CHpfDataModel>& model,
                           const boost::shared_ptr<gqservice::IData>& record, const gqservice::FieldDes& descriptor,
                           int fieldId, int rowKind, int column, const STOutput& output);

    void run();

private:
    // Visibility and the quick-trading line; false when the field is hidden
    // (its text is then "-").
    bool prepare();
    // Whether the field shows for the account type of rule 14.
    bool visibleByAccountType() const;
    // Whether the field shows for the market of rule 2.
    bool visibleByMarket(const std::string& market) const;
    bool visibleFor(int traderType) const;

    void formatBool();
    void formatInt();
    void formatLongLong();
    void formatDouble();
    void formatText();
    void formatEnum();

    // The int cases before the common one; false when none applies.
    bool formatIntSpecialCase();
    void formatIntVolume();
    // The rules that follow every int case.
    void applyAfterInt();

    // A volume read from an int or 64-bit field, as shares or lots.
    struct STVolume {
        bool bMissing = false;
        bool bWhole = true;      // a whole number of lots (always, in shares)
        bool bFractional = false; // replaced by a fractional amount
        double dValue = 0;       // in lots when counted in lots
    };
    STVolume volumeOf(long long value, bool bMissing) const;
    // An off-exchange amount that replaces a volume; false when none does.
    bool otcFraction(double& value) const;
    // The digital-coin quantity text of the row's precision factor.
    bool formatCoinQuantity(double value);
    // The volume's unit after a number of the common cases.
    void addVolumeUnit();

    // Texts (HpfDataFieldFormatterText.cpp): the text by the first of its
    // forms that applies, then the business rules in their order, each
    // replacing what an earlier one made.
    QString textForm(const std::string& text) const;
    void applyTextRules(const std::string& text);
    // The national equities market and name texts of the NEEQ line.
    void applyNeeqText(const std::string& text);
    // Enumerations: the item name, then the business rules in their order.
    QString enumName(int value, int traderType) const;
    void applyEnumLineNames(int value);
    void applyEnumRules(int value);
    // The interbank lines' texts for the record's code and operation.
    bool isDashedInterbankText() const;
    void applyInterbankEnum(int value);

    // The first path of a rule; null when the rule is absent or its path
    // list or first path is empty (such a rule counts as absent).
    const std::vector<int>* firstPath(int rule) const;
    // Text "-" and a raw 0.
    void setDash();
    // The raw value of an int or 64-bit field: the double member in a
    // column of doubles (volumes in lots), else the 64-bit member.
    bool isDoubleColumn() const;
    std::string market(int fieldId) const;

    const CHpfData& m_row;
    const boost::shared_ptr<CHpfDataModel>& m_pModel;
    const boost::shared_ptr<gqservice::IData>& m_pRecord;
    const gqservice::FieldDes& m_des;
    const int m_iField;
    const int m_iRowKind;
    const int m_iColumn;
    STOutput m_out;

    int m_iTradeType;
    const int m_iKind;
    const bool m_bClamp;
    const bool m_bVolume;
    const bool m_bLots;
    const int m_iFlags;
    int m_iAccountType = -1;
};

} // namespace WN
