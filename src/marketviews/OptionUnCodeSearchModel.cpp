/*
 * Keeps texts and product ids in two parallel lists, with a map from text to position.
 */
#include "marketviews/OptionUnCodeSearchModel.h"

namespace WN {

void COptionUnCodeSearchModel::clear()
{
    m_listText.clear();
    m_listData.clear();
    m_mapTextIndex.clear();
}

void COptionUnCodeSearchModel::append(const QString& text, const QString& id)
{
    // Must precede the appends: the size before them is the new entry's index.
    m_mapTextIndex[text] = m_listText.size();
    m_listText << text;
    m_listData << id;
}

} // namespace WN
