/*
 * Classifies instruments by exact market text and code prefix, with no shared state, so any
 * function may be called at any time. The code tests pass through isSixDigitCode, which demands
 * six digits before a prefix counts; the wider tests build on narrower ones, isStock on the two
 * share tests and isLoan on the repurchase test. The plain market tests don't translate long
 * names: a caller holding "NEEQ" converts it with marketCode first, or isStockMarket answers
 * false.
 */
#include "utils/Markets.h"

#include <cctype>

namespace {

// An empty range counts as all digits, so a caller that needs digits to be present must check the
// length itself.
bool isDigits(const std::string& text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        // The cast keeps bytes above 127, as in UTF-8 text, from reaching isdigit as negative
        // numbers, which is undefined behaviour.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// A six-digit code that begins with prefix.
bool isSixDigitCode(const std::string& code, const char* prefix)
{
    // The prefix brings its own length, so "60" and "1318" use the same test: "600000" passes for
    // "60", "60000A" fails on its last character. An empty prefix matches every six-digit code.
    return code.size() == 6 && code.compare(0, std::char_traits<char>::length(prefix), prefix) == 0 &&
           isDigits(code, 0);
}

} // namespace

namespace utils {

std::string kvStockKey(const std::string& market, const std::string& code)
{
    return market + code;
}

std::string marketCode(const std::string& market)
{
    if (market == "HGT")
        return "HG";
    if (market == "SGT")
        return "SG";
    if (market == "NEEQ")
        return "NQ";
    return market;
}

bool isSameMarket(const std::string& left, const std::string& right)
{
    // Both sides are reduced first, so "HGT" meets "HG". Unknown texts are compared as they stand,
    // and two empty texts count as the same market.
    return marketCode(left) == marketCode(right);
}

} // namespace utils

bool isStockMarket(const std::string& market)
{
    return market == "SH" || market == "SZ" || market == "NQ" || market == "BJ";
}

bool isFutureMarket(const std::string& market)
{
    return market == "CF" || market == "SF" || market == "DC" || market == "ZC" || market == "IN";
}

bool isHGTMarket(const std::string& market)
{
    return market == "HG";
}

bool isSGTMarket(const std::string& market)
{
    return market == "SG";
}

bool isHKMarket(const std::string& market)
{
    return market == "HK";
}

bool isStockOptionMarket(const std::string& market)
{
    return market == "SO" || market == "ZO";
}

bool isShanghaiStockOption(const std::string& market)
{
    return market == "SO";
}

bool isNew3BoardMarket(const std::string& market)
{
    return market == "NQ";
}

bool isBJMarket(const std::string& market)
{
    return market == "BJ";
}

bool isShenzhenGemBoard(const std::string& market, const std::string& code)
{
    return market == "SZ" && (isSixDigitCode(code, "300") || isSixDigitCode(code, "301"));
}

bool isLoanRepurchaseImpawn(const std::string& market, const std::string& code)
{
    // The Shenzhen prefix has four digits: 131810 passes, 131990 does not. isLoan tests the wider
    // 131 range itself.
    return (market == "SH" && isSixDigitCode(code, "204")) || (market == "SZ" && isSixDigitCode(code, "1318"));
}

bool isAdjustStockOption(const std::string& instrumentName)
{
    // Guards back() and the index size() - 2, which would wrap around on a shorter name.
    if (instrumentName.size() < 2)
        return false;
    const unsigned char last = static_cast<unsigned char>(instrumentName.back());
    const unsigned char before = static_cast<unsigned char>(instrumentName[instrumentName.size() - 2]);
    // For "50ETF购6月2404A" the last two bytes are '4' and 'A', so the test holds; without the 'A'
    // the name ends in a digit and fails. A name ending in a Chinese character fails too, as its
    // last byte lies above 'Z'.
    return last >= 'A' && last <= 'Z' && std::isdigit(before);
}

bool isGoldMarket(const std::string& market)
{
    return market == "GE";
}

bool isUSMarket(const std::string& market)
{
    return market == "US";
}

bool isForeignFuture(const std::string& market)
{
    return market == "CM";
}

bool isIBStockMarket(const std::string& market)
{
    return market == "IB";
}

bool isOtcMarket(const std::string& market)
{
    return market == "OT";
}

std::string getMarketName(const std::string& market)
{
    static const struct {
        const char* code;
        const char* name;
    } s_names[] = {
        {"SH", "上交所"},     {"SZ", "深交所"},     {"NQ", "股转系统"}, {"BJ", "北交所"},
        {"HG", "沪港通"},     {"SG", "深港通"},     {"HK", "港交所"},   {"SO", "上交所期权"},
        {"ZO", "深交所期权"}, {"CF", "中金所"},     {"SF", "上期所"},   {"DC", "大商所"},
        {"ZC", "郑商所"},     {"IN", "上期能源"},   {"GE", "金交所"},   {"CM", "境外期货"},
        {"IB", "银行间"},     {"US", "美股"},       {"OT", "场外"},
    };
    for (const auto& entry : s_names) {
        // The left side is a std::string, so this compares the characters and not the pointers.
        if (market == entry.code)
            return entry.name;
    }
    return market;
}

bool isStockA(const std::string& market, const std::string& code)
{
    if (market == "SH")
        return isSixDigitCode(code, "60") || isSixDigitCode(code, "68");
    if (market == "SZ")
        return isSixDigitCode(code, "00") || isSixDigitCode(code, "30");
    if (market == "BJ")
        return isSixDigitCode(code, "43") || isSixDigitCode(code, "8") || isSixDigitCode(code, "92");
    return false;
}

bool isStockB(const std::string& market, const std::string& code)
{
    return (market == "SH" && isSixDigitCode(code, "900")) || (market == "SZ" && isSixDigitCode(code, "200"));
}

bool isShanghaiStockIPO(const std::string& market, const std::string& code)
{
    return market == "SH" && (isSixDigitCode(code, "730") || isSixDigitCode(code, "732") ||
                              isSixDigitCode(code, "780") || isSixDigitCode(code, "787"));
}

bool isShanghaiTechBoardConvertibleBond(const std::string& market, const std::string& code)
{
    return market == "SH" && isSixDigitCode(code, "118");
}

bool isGovernmentLoanRepurchase(const std::string& market, const std::string& code)
{
    return isLoanRepurchaseImpawn(market, code);
}

bool isStock(const std::string& market, const std::string& code)
{
    // The empty prefix leaves just the length and digit checks for NQ.
    return isStockA(market, code) || isStockB(market, code) || (market == "NQ" && isSixDigitCode(code, ""));
}

bool isLoan(const std::string& market, const std::string& code, int withRepurchase)
{
    // Must come before the bond prefixes: SZ 131810 also begins with 13 and would otherwise count
    // as a bond even with withRepurchase 0. SH 204001 matches no bond prefix below, so this branch
    // alone can count it in.
    if (isLoanRepurchaseImpawn(market, code) || (market == "SZ" && isSixDigitCode(code, "131")))
        return withRepurchase != 0;
    if (market == "SH")
        return isSixDigitCode(code, "01") || isSixDigitCode(code, "02") || isSixDigitCode(code, "1");
    if (market == "SZ")
        return isSixDigitCode(code, "10") || isSixDigitCode(code, "11") || isSixDigitCode(code, "12")
               || isSixDigitCode(code, "13");
    return false;
}
