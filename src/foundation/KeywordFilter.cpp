#include "foundation/KeywordFilter.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <vector>

namespace WN {
namespace {

// In the order they are removed; the second text of a pair begins with a
// blank.
const QString s_arrKeywords[] = {
    QStringLiteral("select "),      QStringLiteral(" select "),      QStringLiteral("insert "),
    QStringLiteral(" insert "),     QStringLiteral("delete "),       QStringLiteral(" delete "),
    QStringLiteral("drop "),        QStringLiteral(" drop "),        QStringLiteral("update "),
    QStringLiteral(" update "),     QStringLiteral("truncate "),     QStringLiteral(" truncate "),
    QStringLiteral("xp_cmdshell "), QStringLiteral(" xp_cmdshell "), QStringLiteral("exec "),
    QStringLiteral(" exec "),       QStringLiteral("master "),       QStringLiteral(" master "),
    QStringLiteral("net "),         QStringLiteral(" net "),         QStringLiteral(" where "),
    QStringLiteral(" where("),      QStringLiteral("and "),          QStringLiteral(" and "),
};
constexpr int kKeywordCount = static_cast<int>(std::size(s_arrKeywords));

// Full stop, plus sign, brackets, asterisk, blank, double and single quote,
// hyphen and colon.
const QRegularExpression s_reBracketText(QStringLiteral("[.+(.*) \" ' \\- : ]"));

// The text's characters as a list that removals relink. Node i + 1 is
// character i, so that nodes keep the text's order; 0 and size + 1 are the
// ends.
class CCharList
{
public:
    explicit CCharList(const QString& text)
        : m_strText(text)
        , m_iTail(text.size() + 1)
        , m_vecNext(static_cast<std::size_t>(text.size() + 2))
        , m_vecPrev(static_cast<std::size_t>(text.size() + 2))
        , m_vecFolded(static_cast<std::size_t>(text.size() + 2))
        , m_vecAlive(static_cast<std::size_t>(text.size() + 2), 1)
    {
        for (int i = 0; i <= m_iTail; ++i) {
            m_vecNext[at(i)] = i + 1;
            m_vecPrev[at(i)] = i - 1;
        }
        // Folded as the case-blind search of QString folds: the keywords
        // are lower-case ASCII, which only such characters fold to.
        for (int i = 0; i < text.size(); ++i)
            m_vecFolded[at(i + 1)] = text[i].toCaseFolded().unicode();
    }

    static constexpr int head() { return 0; }
    int tail() const { return m_iTail; }
    int next(int node) const { return m_vecNext[at(node)]; }
    int prev(int node) const { return m_vecPrev[at(node)]; }
    bool isAlive(int node) const { return m_vecAlive[at(node)] != 0; }

    bool matchesAt(int node, const QString& keyword) const
    {
        for (const QChar c : keyword) {
            if (node == m_iTail || m_vecFolded[at(node)] != c.unicode())
                return false;
            node = next(node);
        }
        return true;
    }

    // Removes length nodes from node on; the last one removed.
    int remove(int node, int length)
    {
        const int before = prev(node);
        int last = node;
        for (int i = 0;; ++i) {
            m_vecAlive[at(last)] = 0;
            if (i + 1 == length)
                break;
            last = next(last);
        }
        const int after = next(last);
        m_vecNext[at(before)] = after;
        m_vecPrev[at(after)] = before;
        return last;
    }

    bool holds(QChar c) const
    {
        for (int node = next(head()); node != m_iTail; node = next(node))
            if (m_strText[node - 1] == c)
                return true;
        return false;
    }

    QString text() const
    {
        QString out;
        out.reserve(m_strText.size());
        for (int node = next(head()); node != m_iTail; node = next(node))
            out += m_strText[node - 1];
        return out;
    }

private:
    static std::size_t at(int node) { return static_cast<std::size_t>(node); }

    const QString& m_strText;
    int m_iTail;
    std::vector<int> m_vecNext;
    std::vector<int> m_vecPrev;
    std::vector<char16_t> m_vecFolded;
    std::vector<char> m_vecAlive;
};

// Where a removal joined two characters: just before node, in the step
// that removed.
struct STJunction {
    int iStep;
    int iNode;
};

void noteJunction(const CCharList& list, int last, int step, std::vector<STJunction>& junctions)
{
    const int after = list.next(last);
    if (after != list.tail() && list.prev(after) != CCharList::head())
        junctions.push_back({step, after});
}

// One keyword removed as QString::remove does it: every occurrence found
// from the left, each search going on after the last one found, so that
// occurrences the removals join are left for later.
void removeFromWhole(CCharList& list, int step, std::vector<STJunction>& junctions)
{
    const QString& keyword = s_arrKeywords[step % kKeywordCount];
    for (int node = list.next(CCharList::head()); node != list.tail();) {
        if (!list.matchesAt(node, keyword)) {
            node = list.next(node);
            continue;
        }
        const int last = list.remove(node, keyword.size());
        noteJunction(list, last, step, junctions);
        node = list.next(last);
    }
}

// The same removal after the first round: the keyword's occurrences can
// only span a junction made since its own removal in the round before
// (every other occurrence went then), so only those places are searched.
void removeAroundJunctions(CCharList& list, int step, std::vector<STJunction>& junctions, std::size_t from)
{
    const QString& keyword = s_arrKeywords[step % kKeywordCount];
    const int length = keyword.size();
    std::vector<int> starts;
    const std::size_t end = junctions.size();
    for (std::size_t i = from; i < end; ++i) {
        const int node = junctions[i].iNode;
        if (!list.isAlive(node))
            continue;
        // Starts from which the keyword reaches over the junction.
        int start = node;
        for (int back = 1; back < length; ++back) {
            start = list.prev(start);
            if (start == CCharList::head())
                break;
            if (list.matchesAt(start, keyword))
                starts.push_back(start);
        }
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    // From the left, each after the last one removed, as over the whole text.
    int lastRemoved = CCharList::head();
    for (const int start : starts) {
        if (start <= lastRemoved)
            continue;
        lastRemoved = list.remove(start, length);
        noteJunction(list, lastRemoved, step, junctions);
    }
}

} // namespace

const QStringList& CKeywordFilter::keywords()
{
    static const QStringList s_lstKeywords(std::begin(s_arrKeywords), std::end(s_arrKeywords));
    return s_lstKeywords;
}

QString CKeywordFilter::clean(const QString& text)
{
    CCharList list(text);
    std::vector<STJunction> junctions;
    for (int step = 0; step < kKeywordCount; ++step)
        removeFromWhole(list, step, junctions);
    if (list.holds(QLatin1Char('(')) && list.holds(QLatin1Char(')'))) {
        // Blanks and brackets go: no keyword can be left after that.
        QString copy = list.text();
        copy.remove(s_reBracketText);
        return copy;
    }
    // Further rounds until one removes nothing.
    std::size_t from = 0;
    for (int step = kKeywordCount;; ++step) {
        while (from < junctions.size() && junctions[from].iStep < step - kKeywordCount)
            ++from;
        if (from == junctions.size())
            break;
        removeAroundJunctions(list, step, junctions, from);
    }
    return list.text();
}

} // namespace WN
