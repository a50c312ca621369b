/*
 * Loads a theme's JSON files into tables of colours, fonts, sizes, images and style sheets, and
 * answers look-ups by key. setTheme() and setScale() share one path: change the state under
 * m_mutex, refresh the values already handed out, then, with the lock released, log, apply the
 * application's palette and font and notify the change handlers. Pointers from getColor() and
 * getFont() stay put and take the new value, while images and pixmaps are cached and dropped at
 * each change. Methods ending in Locked, and the helpers they call, expect m_mutex to be held.
 */
#include "uiresource/UiResource.h"

#include "uiresource/UiResourceChangeHandler.h"
#include "utils/LogCenter.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <QThread>

#include <cfloat>
#include <cmath>

namespace QY {
namespace {

const char* const kThemeRoot = ":/uiresource/themes";
const char* const kResourceRoot = ":/uiresource/";
const QColor kFallbackColor(0x80, 0x80, 0x80);
const double kMinScale = 0.5;
const double kMaxScale = 4.0;
// No edge, size or font of a theme goes beyond this many pixels (before the
// scale): larger than any screen, and far from what an int holds scaled.
const int kMaxThemePixels = 16384;

bool isFairPixels(double value)
{
    return std::fabs(value) <= kMaxThemePixels;
}

bool isFairSize(const QSize& size)
{
    return isFairPixels(size.width()) && isFairPixels(size.height());
}

QString resourcePath(const QString& path)
{
    return path.startsWith(":/") ? path : QString::fromLatin1(kResourceRoot) + path;
}

// Takes a string QColor understands, such as "#ff8000", or an array of three or four channels from
// 0 to 255. [255, 128, 0] gives an opaque colour because the fourth channel starts at 255; [255,
// 128] and [256, 0, 0] are refused.
bool parseColor(const QJsonValue& value, QColor& color)
{
    if (value.isString()) {
        color = QColor(value.toString());
        return color.isValid();
    }
    if (value.isArray()) {
        const QJsonArray parts = value.toArray();
        if (parts.size() != 3 && parts.size() != 4)
            return false;
        int channel[4] = {0, 0, 0, 255};
        for (int i = 0; i < parts.size(); ++i) {
            if (!parts[i].isDouble())
                return false;
            channel[i] = parts[i].toInt();
            if (channel[i] < 0 || channel[i] > 255)
                return false;
        }
        color = QColor(channel[0], channel[1], channel[2], channel[3]);
        return true;
    }
    return false;
}

// Rounds to the nearest whole pixel, halves away from zero: 15 at 1.5 is 22.5 and gives 23.
int scaled(int value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
}

// The object kept for a key, made on first use.
template <class T, class ValueOf>
T* stableEntry(std::map<QString, std::unique_ptr<T>>& map, const QString& key, ValueOf valueOf)
{
    // A new key gets an empty slot, and valueOf runs just then. The object lives behind a
    // unique_ptr, so its address holds while the map grows; callers keep that address. The map is
    // guarded by m_mutex, which the caller holds.
    auto& slot = map[key];
    if (!slot)
        slot = std::make_unique<T>(valueOf());
    return slot.get();
}

// Logged by the public getter itself (not a helper), so that each line names
// the call that met the problem; lines are gathered under the lock and
// written after it.
#define WN_LOG_WARNINGS(lines)                                                                           \
    for (const QString& strWarning : lines)                                                              \
    GQ_LOG_WARN(this, "{}", strWarning.toStdString())

struct STPaletteKey {
    QPalette::ColorRole role;
    const char* key;
};
// The palette roles a theme sets, in every colour group; the disabled
// group then takes its own keys for the texts and the surfaces.
const STPaletteKey kPaletteKeys[] = {
    {QPalette::Window, "clr_palette_window"},
    {QPalette::WindowText, "clr_palette_window_text"},
    {QPalette::Base, "clr_palette_base"},
    {QPalette::AlternateBase, "clr_palette_alternate_base"},
    {QPalette::Text, "clr_palette_text"},
    {QPalette::PlaceholderText, "clr_palette_placeholder_text"},
    {QPalette::Button, "clr_palette_button"},
    {QPalette::ButtonText, "clr_palette_button_text"},
    {QPalette::BrightText, "clr_palette_bright_text"},
    {QPalette::Highlight, "clr_palette_highlight"},
    {QPalette::HighlightedText, "clr_palette_highlighted_text"},
    {QPalette::Link, "clr_palette_link"},
    {QPalette::LinkVisited, "clr_palette_link_visited"},
    {QPalette::ToolTipBase, "clr_palette_tooltip_base"},
    {QPalette::ToolTipText, "clr_palette_tooltip_text"},
    {QPalette::Light, "clr_palette_light"},
    {QPalette::Midlight, "clr_palette_midlight"},
    {QPalette::Mid, "clr_palette_mid"},
    {QPalette::Dark, "clr_palette_dark"},
    {QPalette::Shadow, "clr_palette_shadow"},
};
const STPaletteKey kDisabledPaletteKeys[] = {
    {QPalette::WindowText, "clr_palette_disabled_text"},
    {QPalette::Text, "clr_palette_disabled_text"},
    {QPalette::ButtonText, "clr_palette_disabled_text"},
    {QPalette::Base, "clr_palette_disabled_base"},
    {QPalette::Button, "clr_palette_disabled_button"},
};
const char* const kApplicationFontKey = "fnt_default_normal";

// Infinities, NaN and plus or minus DBL_MAX count as no value, so they do not reach the comparison
// in getStockColorKey().
bool isMissingValue(double v)
{
    return !std::isfinite(v) || v >= DBL_MAX || v <= -DBL_MAX;
}

} // namespace

CUiResource::CUiResource()
{
    QStringList lstProblems;
    if (!loadTheme(defaultTheme(), m_theme, lstProblems))
        lstProblems << QStringLiteral("default theme %1 not found in the resources").arg(defaultTheme());
    WN_LOG_WARNINGS(lstProblems);
    // The application takes the look on its own thread; a store first made
    // on a worker hands it over there.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The direct call uses this object, which is still being built, and does not go through
        // instance(). The queued call runs later, from the application's event loop, and fetches
        // the store then.
        if (QThread::currentThread() == app->thread())
            applyApplicationLook();
        else
            QMetaObject::invokeMethod(app, [] { instance()->applyApplicationLook(); }, Qt::QueuedConnection);
    }
}

CUiResource::~CUiResource() = default;

CUiResource* CUiResource::instance()
{
    return utils::CSingletonT<CUiResource>::instance();
}

QString CUiResource::defaultTheme()
{
    return QStringLiteral("light");
}

QStringList CUiResource::themeNames() const
{
    return QDir(QString::fromLatin1(kThemeRoot)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString CUiResource::currentTheme() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_theme.strName;
}

// Returns false, leaving theme untouched, when the name is empty, holds a slash or has no
// directory. Otherwise it returns true even if files were skipped; lstProblems tells which. It
// works on its arguments alone, so it needs no lock.
bool CUiResource::loadTheme(const QString& name, STTheme& theme, QStringList& lstProblems)
{
    const QDir dir(QString::fromLatin1(kThemeRoot) + "/" + name);
    if (name.isEmpty() || name.contains('/') || !dir.exists())
        return false;
    theme = STTheme();
    theme.strName = name;
    // Files merge in name order, so the outcome is fixed: if a.json and b.json both define a key,
    // b.json wins.
    for (const QString& file : dir.entryList({"*.json"}, QDir::Files, QDir::Name))
        mergeFile(dir.filePath(file), theme, lstProblems);
    return true;
}

void CUiResource::mergeFile(const QString& path, STTheme& theme, QStringList& lstProblems)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        lstProblems << QStringLiteral("cannot read %1").arg(path);
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        lstProblems << QStringLiteral("%1 is not a JSON object (%2 at offset %3), skipped")
                           .arg(path, error.errorString())
                           .arg(error.offset);
        return;
    }
    const QJsonObject root = doc.object();
    // Copies one section into its map, with parse() judging each value. A bad value costs just its
    // own key, and what an earlier file gave that key stays. A section that is absent or not an
    // object reads as empty.
    auto take = [&](const QString& section, auto& map, auto parse) {
        const QJsonObject entries = root.value(section).toObject();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            typename std::decay_t<decltype(map)>::mapped_type value;
            if (!parse(it.value(), value)) {
                lstProblems << QStringLiteral("%1: bad value of %2, skipped").arg(path, it.key());
                continue;
            }
            if (map.contains(it.key()))
                lstProblems << QStringLiteral("%1: %2 defined again, the later file wins").arg(path, it.key());
            map.insert(it.key(), value);
        }
    };
    for (auto it = root.begin(); it != root.end(); ++it) {
        static const QStringList s_lstSections = {"colors", "fonts", "sizes", "images", "sheets"};
        if (!it.key().startsWith('_') && !s_lstSections.contains(it.key()))
            lstProblems << QStringLiteral("%1: unknown section %2, ignored").arg(path, it.key());
    }
    take("colors", theme.mapColors, parseColor);
    take("fonts", theme.mapFonts, [](const QJsonValue& v, STFontEntry& entry) {
        const QJsonObject o = v.toObject();
        // toInt() gives 0 for a missing or fractional number, so a pixelSize of 12.5 is refused
        // along with 0 and negatives. The families and style flags may be absent and then read as
        // an empty list and false.
        if (!v.isObject() || !o.value("pixelSize").isDouble() || o.value("pixelSize").toInt() <= 0 ||
            !isFairPixels(o.value("pixelSize").toDouble()))
            return false;
        for (const QJsonValue& family : o.value("families").toArray())
            entry.lstFamilies << family.toString();
        entry.iPixelSize = o.value("pixelSize").toInt();
        entry.bBold = o.value("bold").toBool();
        entry.bItalic = o.value("italic").toBool();
        entry.bUnderline = o.value("underline").toBool();
        return true;
    });
    take("sizes", theme.mapSizes, [](const QJsonValue& v, int& size) {
        size = v.toInt();
        return v.isDouble() && isFairPixels(v.toDouble());
    });
    take("images", theme.mapImages, [](const QJsonValue& v, STImageEntry& entry) {
        if (v.isString()) {
            entry.strPath = resourcePath(v.toString());
            return true;
        }
        const QJsonObject o = v.toObject();
        if (!o.value("file").isString())
            return false;
        entry.strPath = resourcePath(o.value("file").toString());
        // Without either number the size stays invalid, which tells renderImage() to use the
        // file's own. One alone is refused: width 24 without a height makes 24 x 0, a valid but
        // empty size.
        if (o.contains("width") || o.contains("height")) {
            if (!isFairPixels(o.value("width").toDouble()) || !isFairPixels(o.value("height").toDouble()))
                return false;
            entry.size = QSize(o.value("width").toInt(), o.value("height").toInt());
        }
        return !entry.size.isValid() || !entry.size.isEmpty();
    });
    take("sheets", theme.mapSheets, [](const QJsonValue& v, QString& sheet) {
        sheet = v.toString();
        return v.isString();
    });
}

// The files are read before the lock is taken, so getters on other threads are not held up
// meanwhile. An unknown name changes nothing and returns false. The current theme's name returns
// true without a refresh or notification, and the copy just read is dropped.
bool CUiResource::setTheme(const QString& name)
{
    STTheme theme;
    QStringList lstLines;
    if (!loadTheme(name, theme, lstLines)) {
        GQ_LOG_WARN(this, "theme {} not found, keeping {}", name.toStdString(), currentTheme().toStdString());
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (name == m_theme.strName)
            return true;
        m_theme = std::move(theme);
        refreshStableValues(lstLines);
    }
    WN_LOG_WARNINGS(lstLines);
    // The lock must be free by now: the look is built through color() and font(), which take it,
    // and one thread cannot lock a std::mutex twice. On the GUI thread the palette and font are
    // set before the handlers run, so those meet the new look.
    applyApplicationLook();
    CUiResourceChangeHandler::notifyThemeChanged();
    return true;
}

double CUiResource::scale() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dScale;
}

bool CUiResource::setScale(double factor)
{
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. The limits 0.5 and 4.0 themselves are accepted.
    if (!(factor >= kMinScale && factor <= kMaxScale))
        return false;
    QStringList lstLines;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (factor == m_dScale)
            return true;
        m_dScale = factor;
        refreshStableValues(lstLines);
    }
    WN_LOG_WARNINGS(lstLines);
    applyApplicationLook();
    CUiResourceChangeHandler::notifyScaleChanged();
    return true;
}

QPalette CUiResource::applicationPalette() const
{
    const bool bApplication = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    // Roles not listed in the tables keep the style's own colours. A listed role whose key the
    // theme lacks gets the grey fallback of color(), not the style's colour.
    QPalette palette = bApplication ? QApplication::style()->standardPalette() : QPalette();
    for (const auto& entry : kPaletteKeys)
        palette.setColor(entry.role, color(QString::fromLatin1(entry.key)));
    // Must follow the first loop: setColor() without a group writes the disabled group too and
    // would overwrite these.
    for (const auto& entry : kDisabledPaletteKeys)
        palette.setColor(QPalette::Disabled, entry.role, color(QString::fromLatin1(entry.key)));
    return palette;
}

QFont CUiResource::applicationFont() const
{
    return font(QString::fromLatin1(kApplicationFontKey));
}

void CUiResource::applyApplicationLook() const
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return;
    QApplication::setPalette(applicationPalette());
    QApplication::setFont(applicationFont());
}

// Writes into the existing objects, so pointers kept from getColor() or getFont() show the new
// theme or scale without another call. A key the new theme lacks turns to the fallback and may add
// a warning. Images are not rebuilt here but on the next request. The caller holds m_mutex.
void CUiResource::refreshStableValues(QStringList& lstWarnings)
{
    for (auto& entry : m_mapStableColors)
        *entry.second = colorLocked(entry.first, lstWarnings);
    for (auto& entry : m_mapStableFonts)
        *entry.second = fontLocked(entry.first, lstWarnings);
    m_mapImageCache.clear();
    m_mapPixmapCache.clear();
}

QColor CUiResource::colorLocked(const QString& key, QStringList& lstWarnings) const
{
    auto it = m_theme.mapColors.constFind(key);
    if (it != m_theme.mapColors.constEnd())
        return *it;
    noteMissing("colour", key, lstWarnings);
    return kFallbackColor;
}

QFont CUiResource::fontLocked(const QString& key, QStringList& lstWarnings) const
{
    auto it = m_theme.mapFonts.constFind(key);
    if (it != m_theme.mapFonts.constEnd())
        return makeFont(*it);
    noteMissing("font", key, lstWarnings);
    return makeFont(STFontEntry());
}

// Adds one warning per kind and key. A theme change does not empty m_setWarned, so a key missing
// in two themes is reported for the first one met. The kind is part of the tag, which keeps a
// colour and a font of the same name apart.
void CUiResource::noteMissing(const char* kind, const QString& key, QStringList& lstWarnings) const
{
    const QString tag = QString::fromLatin1(kind) + '/' + key;
    if (m_setWarned.contains(tag))
        return;
    m_setWarned.insert(tag);
    lstWarnings << QStringLiteral("unknown %1 key \"%2\" in theme %3, using the fallback")
                       .arg(QString::fromLatin1(kind), key, m_theme.strName);
}

QFont CUiResource::makeFont(const STFontEntry& entry) const
{
    QFont font;
    const QStringList families = entry.lstFamilies.isEmpty() ? QStringList{"sans-serif"} : entry.lstFamilies;
    font.setFamily(families.first());
#if QT_VERSION >= QT_VERSION_CHECK(5, 13, 0)
    font.setFamilies(families);
#endif
    font.setPixelSize(std::max(1, scaled(entry.iPixelSize, m_dScale)));
    font.setBold(entry.bBold);
    font.setItalic(entry.bItalic);
    font.setUnderline(entry.bUnderline);
    return font;
}

// The pointer is not null: an unknown key gets an entry holding the fallback grey, which takes the
// real colour if a later theme defines it. Reading through the pointer takes no lock; use color()
// for a copy where another thread may change the theme.
const QColor* CUiResource::getColor(const QString& key) const
{
    QStringList lstWarnings;
    const QColor* pColor = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pColor = stableEntry(m_mapStableColors, key, [&] { return colorLocked(key, lstWarnings); });
    }
    WN_LOG_WARNINGS(lstWarnings);
    return pColor;
}

// getColor() must come before the lock, as it takes the same mutex. The second lock keeps
// refreshStableValues() on another thread from writing the object during the copy.
QColor CUiResource::color(const QString& key) const
{
    const QColor* pColor = getColor(key);
    std::lock_guard<std::mutex> lock(m_mutex);
    return *pColor;
}

const QFont* CUiResource::getFont(const QString& key) const
{
    QStringList lstWarnings;
    const QFont* pFont = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pFont = stableEntry(m_mapStableFonts, key, [&] { return fontLocked(key, lstWarnings); });
    }
    WN_LOG_WARNINGS(lstWarnings);
    return pFont;
}

QFont CUiResource::font(const QString& key) const
{
    const QFont* pFont = getFont(key);
    std::lock_guard<std::mutex> lock(m_mutex);
    return *pFont;
}

// Scales on each call and caches nothing, so a caller that keeps the number must ask again after a
// scale change. An unknown key gives 0.
int CUiResource::getSize(const QString& key) const
{
    QStringList lstWarnings;
    int iSize = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_theme.mapSizes.constFind(key);
        if (it == m_theme.mapSizes.constEnd())
            noteMissing("size", key, lstWarnings);
        else
            iSize = scaled(*it, m_dScale);
    }
    WN_LOG_WARNINGS(lstWarnings);
    return iSize;
}

// Returns a null image when the file cannot be read or its size is beyond the limit. The entry's
// size goes before the file's own and is then scaled: 24 x 24 at 1.5 gives 36 x 36.
QImage CUiResource::renderImage(const STImageEntry& entry) const
{
    QImage image;
    if (entry.strPath.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgRenderer renderer(entry.strPath);
        if (!renderer.isValid())
            return QImage();
        const QSize own = entry.size.isValid() ? entry.size : renderer.defaultSize();
        // A file that claims an absurd size is no image.
        if (!isFairSize(own))
            return QImage();
        const QSize size = own * m_dScale;
        if (size.isEmpty())
            return QImage();
        // An SVG is drawn straight at the final size, so it stays sharp at any scale. A new QImage
        // holds undefined pixels and must be cleared before painting.
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    }
    if (!image.load(entry.strPath))
        return QImage();
    const QSize own = entry.size.isValid() ? entry.size : image.size();
    if (!isFairSize(own))
        return QImage();
    const QSize size = own * m_dScale;
    if (size != image.size())
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage CUiResource::imageLocked(const QString& key, QStringList& lstWarnings) const
{
    auto cached = m_mapImageCache.constFind(key);
    if (cached != m_mapImageCache.constEnd())
        return *cached;
    QImage image;
    auto it = m_theme.mapImages.constFind(key);
    if (it == m_theme.mapImages.constEnd()) {
        noteMissing("image", key, lstWarnings);
    } else {
        image = renderImage(*it);
        if (image.isNull() && !m_setWarned.contains("file/" + key)) {
            m_setWarned.insert("file/" + key);
            lstWarnings << QStringLiteral("image %1 of key \"%2\" cannot be read").arg(it->strPath, key);
        }
    }
    // A null image is cached as well, so a missing key or unreadable file is not tried again until
    // the theme or scale changes.
    m_mapImageCache.insert(key, image);
    return image;
}

QImage CUiResource::getImage(const QString& key) const
{
    QStringList lstWarnings;
    QImage image;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        image = imageLocked(key, lstWarnings);
    }
    WN_LOG_WARNINGS(lstWarnings);
    return image;
}

QPixmap CUiResource::getPixmap(const QString& key) const
{
    const QCoreApplication* app = QCoreApplication::instance();
    // QPixmap belongs to the GUI thread, so callers on other threads get a null one; getImage()
    // can serve them.
    if (!app || QThread::currentThread() != app->thread()) {
        GQ_LOG_WARN(this, "pixmap \"{}\" asked for off the GUI thread, none given", key.toStdString());
        return QPixmap();
    }
    QStringList lstWarnings;
    QPixmap pixmap;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto cached = m_mapPixmapCache.constFind(key);
        if (cached != m_mapPixmapCache.constEnd()) {
            pixmap = *cached;
        } else {
            // Calls imageLocked() because getImage() would lock the mutex already held here.
            pixmap = QPixmap::fromImage(imageLocked(key, lstWarnings));
            m_mapPixmapCache.insert(key, pixmap);
        }
    }
    WN_LOG_WARNINGS(lstWarnings);
    return pixmap;
}

bool CUiResource::hasColor(const QString& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_theme.mapColors.contains(key);
}

bool CUiResource::hasImage(const QString& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_theme.mapImages.contains(key);
}

// An opaque colour gives "#ff8000"; with alpha 128 it gives "rgba(255, 128, 0, 128)", alpha
// counted from 0 to 255 as Qt style sheets accept.
QString CUiResource::getColorSheetByKey(const QString& key) const
{
    const QColor c = color(key);
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString CUiResource::getFontSheetByKey(const QString& key) const
{
    return QStringLiteral("%1px").arg(font(key).pixelSize());
}

// Builds the declarations from the scaled font, so 14 pixels at 1.5 give "font-size: 21px". Family
// names are quoted to keep names with spaces whole.
QString CUiResource::getFontFragment(const QString& key) const
{
    const QFont f = font(key);
    QStringList lstFamilies;
#if QT_VERSION >= QT_VERSION_CHECK(5, 13, 0)
    for (const QString& family : f.families())
        lstFamilies << '"' + family + '"';
#endif
    if (lstFamilies.isEmpty())
        lstFamilies << '"' + f.family() + '"';
    return QStringLiteral("font-family: %1; font-size: %2px; font-weight: %3; font-style: %4;")
        .arg(lstFamilies.join(", "))
        .arg(f.pixelSize())
        .arg(f.bold() ? "bold" : "normal")
        .arg(f.italic() ? "italic" : "normal");
}

// Names the file itself, so neither the entry's size nor the scale is worked in, and the file is
// not opened here. An unknown key gives an empty string.
QString CUiResource::getImageSheet(const QString& key) const
{
    QStringList lstWarnings;
    QString sheet;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_theme.mapImages.constFind(key);
        if (it == m_theme.mapImages.constEnd())
            noteMissing("image", key, lstWarnings);
        else
            sheet = QStringLiteral("image: url(%1)").arg(it->strPath);
    }
    WN_LOG_WARNINGS(lstWarnings);
    return sheet;
}

// Returns the text as the theme holds it; pixel sizes written inside it are not scaled.
QString CUiResource::getStyleSheet(const QString& key) const
{
    QStringList lstWarnings;
    QString sheet;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_theme.mapSheets.constFind(key);
        if (it == m_theme.mapSheets.constEnd())
            noteMissing("style sheet", key, lstWarnings);
        else
            sheet = *it;
    }
    WN_LOG_WARNINGS(lstWarnings);
    return sheet;
}

// Compares value with base: 10.5 against 10.2 gives the rise key, 9.8 against 10 the fall key. A
// gap under 0.00001 counts as equal, which absorbs floating-point noise, and so does a missing
// value on either side.
QString getStockColorKey(double value, double base)
{
    if (isMissingValue(value) || isMissingValue(base) || std::fabs(value - base) < 1e-5)
        return QStringLiteral("clr_global_equal");
    return value > base ? QStringLiteral("clr_global_rise") : QStringLiteral("clr_global_fall");
}

} // namespace QY
