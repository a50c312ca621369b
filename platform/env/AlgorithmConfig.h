#pragma once
// The algorithms' configuration of the environment library: the help texts
// of the smart algorithm and of the round-trip algorithm.
//
// The records come from the help data file of the resources
// (":/env/AlgorithmHelp.json", read on first use) or from loadFromData; a
// record the file leaves out, or one set to null, is null. Records are handed
// out as shared pointers to objects that never change. Any thread.
//
// File layout: {"kvAlgorithm": {"strategyNotes": [text...], "paramNotes":
// [...], "cautionNotes": [...]}, "customAlgorithm": {"strategyNodes":
// [{"name", "imageKey", "text"}...], "paramNodes": [...]}}.

#include "traderstruct/AlgorithmsParamNode.h"
#include "utils/WnPlatformExport.h"

#include <QByteArray>

#include <boost/shared_ptr.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace gqservice {

// An algorithm's help: paragraphs (the smart algorithm's) or entries (the
// round-trip algorithm's), UTF-8.
struct CAlgorithmHelp {
    std::vector<std::string> strategyNotes;
    std::vector<std::string> paramNotes;
    std::vector<std::string> cautionNotes;
    std::vector<CAlgorithmsParamNode> strategyNodes;
    std::vector<CAlgorithmsParamNode> paramNodes;
};

} // namespace gqservice

namespace WN {

class WNPLATFORM_EXPORT CAlgorithmConfig
{
public:
    static const char* const kHelpResource;

    CAlgorithmConfig() = default;
    CAlgorithmConfig(const CAlgorithmConfig&) = delete;
    CAlgorithmConfig& operator=(const CAlgorithmConfig&) = delete;

    // The smart algorithm's help; may be null.
    boost::shared_ptr<gqservice::CAlgorithmHelp> getKvAlgoHelpParam() const;
    // The round-trip algorithm's help; may be null.
    boost::shared_ptr<gqservice::CAlgorithmHelp> getCustomAlgoHelpParam() const;
    void setKvAlgoHelpParam(const boost::shared_ptr<gqservice::CAlgorithmHelp>& help);
    void setCustomAlgoHelpParam(const boost::shared_ptr<gqservice::CAlgorithmHelp>& help);

    // Replaces both records from a help data file's text. False, and no
    // change, when it is not such a file.
    bool loadFromData(const QByteArray& json);
    // Both records from the resources' help data file again.
    bool loadDefaults();

private:
    // The resources' file, once, before any other read or write.
    void loadOnce() const;
    bool applyData(const QByteArray& json);
    bool applyDefaultFile();

    mutable std::once_flag m_loaded;
    mutable std::mutex m_mutex;
    boost::shared_ptr<gqservice::CAlgorithmHelp> m_pKvHelp;
    boost::shared_ptr<gqservice::CAlgorithmHelp> m_pCustomHelp;
};

// The environment of the terminal: its configurations.
class WNPLATFORM_EXPORT CEnv
{
public:
    CEnv() = default;
    CEnv(const CEnv&) = delete;
    CEnv& operator=(const CEnv&) = delete;

    // Never null.
    CAlgorithmConfig* getAlgorithmConfig() { return &m_algorithmConfig; }

private:
    CAlgorithmConfig m_algorithmConfig;
};

} // namespace WN
