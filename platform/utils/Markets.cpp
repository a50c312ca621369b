#include "utils/Markets.h"

#include <cctype>

namespace {

bool isDigits(const std::string& text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// A six-digit code that begins with prefix.
bool isSixDigitCode(const std::string& code, const char* prefix)
{
    return code.size() == 6 && code.compare(0, std::char_traits<char>::length(prefix), prefix) == 0 &&
           isDigits(code, 0);
}

} // namespace

namespace utils {

std::string kvStockKey(const std::string& market, const std::string& code)
{
    return market + code;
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
    return (market == "SH" && isSixDigitCode(code, "204")) || (market == "SZ" && isSixDigitCode(code, "1318"));
}

bool isAdjustStockOption(const std::string& instrumentName)
{
    if (instrumentName.size() < 2)
        return false;
    const unsigned char last = static_cast<unsigned char>(instrumentName.back());
    const unsigned char before = static_cast<unsigned char>(instrumentName[instrumentName.size() - 2]);
    return last >= 'A' && last <= 'Z' && std::isdigit(before);
}
