/*
 * Holds a selector's reference quantity and its place in a sorted cycle, without owning a widget.
 * The caller runs step on a click and then applyText on its own button, because step leaves the
 * text alone. applyText may itself change the reference, so the value to use is the one read after
 * it. The list fill is independent of this state.
 */
#include "orderentry/SelectorReference.h"

#include "basewidget/SmallNormalButton.h"

#include <algorithm>

namespace WN {

CSelectorReference::CSelectorReference(std::vector<int> references)
    : m_lstCycle(std::move(references))
{
    // Sorted first because std::unique removes only neighbours: {3, 1, 3} becomes {1, 3}.
    std::sort(m_lstCycle.begin(), m_lstCycle.end());
    m_lstCycle.erase(std::unique(m_lstCycle.begin(), m_lstCycle.end()), m_lstCycle.end());
    // step divides by the cycle's size, so it must not stay empty.
    if (m_lstCycle.empty())
        m_lstCycle = {0, 1, 2};
    setReference(0);
}

void CSelectorReference::setReference(int reference)
{
    m_iReference = reference;
    const auto it = std::find(m_lstCycle.cbegin(), m_lstCycle.cend(), reference);
    m_iIndex = it == m_lstCycle.cend() ? -1 : static_cast<int>(it - m_lstCycle.cbegin());
}

bool CSelectorReference::step()
{
    if (m_iReference == kRatio)
        return false;
    // From the last entry the index wraps to 0, and from -1 it also becomes 0.
    m_iIndex = (m_iIndex + 1) % static_cast<int>(m_lstCycle.size());
    m_iReference = m_lstCycle[m_iIndex];
    return true;
}

void CSelectorReference::applyText(QY::CSmallNormalButton& button, int tradeType)
{
    switch (m_iReference) {
    case 0:
        button.setText(QStringLiteral("可　用"));
        break;
    case 1:
        if (tradeType == 1 || tradeType == 8) {
            button.setText(QStringLiteral("总资产"));
        } else if (tradeType == 2 || tradeType == 64 || tradeType == 1024) {
            button.setText(QStringLiteral("权　益"));
        } else if (tradeType == 256) {
            // The net value is reference 2 of its own; the cycle keeps its place.
            button.setText(QStringLiteral("净　值"));
            // The index stays, so in a cycle {0, 1, 4} the next step still goes on to 4.
            m_iReference = 2;
        }
        break;
    case 2:
        button.setText(QStringLiteral("净　值"));
        break;
    case 3:
        button.setText(QStringLiteral("昨持仓"));
        break;
    case 4:
        button.setText(QStringLiteral("昨仓调"));
        break;
    case kRatio:
        button.setText(QStringLiteral("比例"));
        break;
    default:
        break;
    }
}

void fillFirstFreeDefaults(QVector<int>& values, int count, const QVector<int>& defaults)
{
    const auto first = values.begin();
    const auto last = first + std::clamp(count, 0, static_cast<int>(values.size()));
    for (auto it = first; it != last; ++it) {
        if (*it != 0)
            continue;
        // The choice widens with the position: for {0, 0, 30} and defaults 10, 20, 30 the first
        // entry sees only 10, the second 10 and 20, giving {10, 20, 30}.
        const int candidates = std::min(static_cast<int>(it - first) + 1, static_cast<int>(defaults.size()));
        for (int j = 0; j < candidates; ++j) {
            // The search covers the whole range, so it sees values set further on and those filled
            // a moment ago.
            if (std::find(first, last, defaults[j]) == last) {
                *it = defaults[j];
                break;
            }
        }
    }
}

} // namespace WN
