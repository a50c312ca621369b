#pragma once
// What the volume and rate selectors share: the reference quantity their
// reference button names and steps through, and the fill of preset lists
// left empty in the user's configuration.

#include <QString>
#include <QVector>

#include <vector>

namespace QY {
class CSmallNormalButton;
}

namespace WN {

// The reference of a selector (the values of EVolumeReference and
// ERateReference) and the cycle its reference button steps through.
class CSelectorReference
{
public:
    static const int kRatio = 5;

    // The cycle: the references ascending without repeats, {0, 1, 2} when
    // none are given. The reference starts at 0.
    explicit CSelectorReference(std::vector<int> references);

    int reference() const { return m_iReference; }
    // The reference's position in the cycle, -1 when it is not in it.
    int index() const { return m_iIndex; }
    const std::vector<int>& cycle() const { return m_lstCycle; }

    void setReference(int reference);
    // The reference button's step: the next entry of the cycle (the first
    // when the reference is not in it). False, and no change, while the
    // reference is the ratio.
    bool step();
    // Puts the reference's text on the button. Reference 1 reads by trade
    // type: "总资产" (1, 8), "权　益" (2, 64, 1024) or "净　值" (256, which
    // also turns the reference into 2 and leaves the index where it was);
    // another trade type leaves the text as it was, and so does a reference
    // outside 0 to 5.
    void applyText(QY::CSmallNormalButton& button, int tradeType);

private:
    std::vector<int> m_lstCycle;
    int m_iReference = 0;
    int m_iIndex = -1;
};

// Fills the zeros among the first count values: entry i takes the first of
// defaults[0..i] that none of those values holds yet (filled ones included),
// and stays 0 when each is held.
void fillFirstFreeDefaults(QVector<int>& values, int count, const QVector<int>& defaults);

} // namespace WN
