/*
 * Keeps two algorithm help records, read from a JSON resource on first use and replaceable later
 * by setters or another document. Each public method first runs loadOnce, so the default file is
 * applied before other changes and cannot overwrite them afterwards. Documents are parsed
 * completely outside the mutex, which guards only the two pointers.
 */
#include "env/AlgorithmConfig.h"

#include "utils/JsonReader.h"
#include "utils/LogCenter.h"

#include <QFile>
#include <QJsonDocument>

namespace WN {

const char* const CAlgorithmConfig::kHelpResource = ":/env/AlgorithmHelp.json";

namespace {

using HelpPtr = boost::shared_ptr<gqservice::CAlgorithmHelp>;

// A wrong entry marks the reader as failed but does not stop the loop; applyData checks the mark
// and discards the result.
std::vector<std::string> readTexts(utils::CJsonReader& r, const QJsonObject& o, const char* key)
{
    std::vector<std::string> texts;
    for (const QJsonValue& v : r.readArray(o, key)) {
        if (!v.isString())
            r.fail();
        texts.push_back(v.toString().toStdString());
    }
    return texts;
}

std::vector<gqservice::CAlgorithmsParamNode> readNodes(utils::CJsonReader& r, const QJsonObject& o, const char* key)
{
    std::vector<gqservice::CAlgorithmsParamNode> nodes;
    for (const QJsonValue& v : r.readArray(o, key)) {
        const QJsonObject node = r.asObject(v);
        // The values are matched to the node's members by position, so their order here matters.
        nodes.push_back({r.readStdString(node, "name"), r.readStdString(node, "imageKey"),
                         r.readStdString(node, "text")});
    }
    return nodes;
}

// Null when the file has no such record (or null for it).
HelpPtr readHelp(utils::CJsonReader& r, const QJsonObject& root, const char* key)
{
    const QJsonValue value = root.value(QLatin1String(key));
    // An absent record is allowed and does not mark the reader as failed.
    if (value.isUndefined() || value.isNull())
        return HelpPtr();
    const QJsonObject o = r.asObject(value);
    HelpPtr help(new gqservice::CAlgorithmHelp);
    help->strategyNotes = readTexts(r, o, "strategyNotes");
    help->paramNotes = readTexts(r, o, "paramNotes");
    help->cautionNotes = readTexts(r, o, "cautionNotes");
    help->strategyNodes = readNodes(r, o, "strategyNodes");
    help->paramNodes = readNodes(r, o, "paramNodes");
    return help;
}

} // namespace

void CAlgorithmConfig::loadOnce() const
{
    // Calls applyDefaultFile directly, since loadDefaults would enter call_once again on the same
    // flag. A failed read still counts as done and is not repeated here.
    std::call_once(m_loaded, [this] { const_cast<CAlgorithmConfig*>(this)->applyDefaultFile(); });
}

HelpPtr CAlgorithmConfig::getKvAlgoHelpParam() const
{
    loadOnce();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copies the pointer under the lock; the caller's record stays alive even if it is replaced.
    return m_pKvHelp;
}

HelpPtr CAlgorithmConfig::getCustomAlgoHelpParam() const
{
    loadOnce();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pCustomHelp;
}

void CAlgorithmConfig::setKvAlgoHelpParam(const HelpPtr& help)
{
    // Without this, a later getter would trigger the first load and overwrite the value set here.
    loadOnce();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pKvHelp = help;
}

void CAlgorithmConfig::setCustomAlgoHelpParam(const HelpPtr& help)
{
    loadOnce();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pCustomHelp = help;
}

bool CAlgorithmConfig::loadFromData(const QByteArray& json)
{
    loadOnce();
    return applyData(json);
}

bool CAlgorithmConfig::loadDefaults()
{
    loadOnce();
    // Reads the file again even after the first load, which restores the defaults or retries a
    // failed read.
    return applyDefaultFile();
}

bool CAlgorithmConfig::applyData(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        GQ_LOG_WARN(this, "algorithm help refused: {} at offset {}", error.errorString().toStdString(), error.offset);
        return false;
    }
    utils::CJsonReader r;
    const QJsonObject root = doc.object();
    // Both records share one reader, so a wrong type in either refuses the whole document and the
    // current help stays.
    HelpPtr kv = readHelp(r, root, "kvAlgorithm");
    HelpPtr custom = readHelp(r, root, "customAlgorithm");
    if (!r.m_bOk) {
        GQ_LOG_WARN(this, "algorithm help refused: a value has the wrong type");
        return false;
    }
    // Both pointers change under one lock. A record absent from the document becomes null rather
    // than keeping its old value.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pKvHelp = kv;
    m_pCustomHelp = custom;
    return true;
}

bool CAlgorithmConfig::applyDefaultFile()
{
    QFile file(QString::fromLatin1(kHelpResource));
    if (!file.open(QIODevice::ReadOnly)) {
        GQ_LOG_WARN(this, "algorithm help not loaded: cannot read {}", kHelpResource);
        return false;
    }
    return applyData(file.readAll());
}

} // namespace WN
