#pragma once
// The UI resource store: colours, fonts, sizes, images and style-sheet
// fragments by key, for the current theme and UI scale.
//
// Themes are data, not code: every JSON file under the Qt resource folder
// ":/uiresource/themes/<theme>/" belongs to that theme and they are merged
// (see themes/README.md). "light" is the default theme.
//
// getColor() and getFont() hand out pointers that stay valid for the store's
// life; a theme or scale switch updates the pointed-to values in place, so
// callers may cache the pointers and compare them. An unknown key gets a
// fallback (colour #808080, the font "sans-serif" 12 px, size 0, a null
// image, an empty style sheet) and one WARN line per key; nothing throws.
//
// The theme also gives the application its look: its palette from the
// "clr_palette_*" keys and its default font "fnt_default_normal", handed to
// the QApplication when the store is made (once one exists) and at every
// theme or scale switch, so that a host's own windows, table bodies and
// headers follow the theme.
//
// Threads: every getter may be called from any thread. Switching the theme or
// the scale belongs to the GUI thread, and so do getPixmap() and reading
// through a cached pointer while a switch may run; a worker thread takes
// copies with color() / font() / getImage().

#include "utils/WnPlatformExport.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>

namespace QY {

class WNPLATFORM_EXPORT CUiResource
{
public:
    CUiResource();
    ~CUiResource();
    CUiResource(const CUiResource&) = delete;
    CUiResource& operator=(const CUiResource&) = delete;

    static CUiResource* instance();
    static QString defaultTheme();

    // Theme names found in the resources, sorted.
    QStringList themeNames() const;
    QString currentTheme() const;
    // Loads a theme and tells every CUiResourceChangeHandler; false (and the
    // current theme kept) when the theme does not exist.
    bool setTheme(const QString& name);

    double scale() const;
    // Scales fonts, sizes and images; false for a factor outside [0.5, 4].
    bool setScale(double factor);

    // The application palette and default font of the current theme and
    // scale (roles without a key keep Qt's standard palette).
    QPalette applicationPalette() const;
    QFont applicationFont() const;
    // Hands both to the QApplication; GUI thread only, nothing without a
    // QApplication. A host whose store was made before its QApplication
    // calls it once.
    void applyApplicationLook() const;

    const QColor* getColor(const QString& key) const;
    QColor color(const QString& key) const;
    const QFont* getFont(const QString& key) const;
    QFont font(const QString& key) const;
    int getSize(const QString& key) const;
    // GUI thread only (a QPixmap is not for other threads).
    QPixmap getPixmap(const QString& key) const;
    QImage getImage(const QString& key) const;
    // Whether the theme has the key; asking never warns (optional variants).
    bool hasColor(const QString& key) const;
    bool hasImage(const QString& key) const;

    // Style-sheet texts: a colour ("#rrggbb" or "rgba(r, g, b, a)"), a font's
    // size as a value for "font-size:" ("12px"), a whole font
    // ("font-family: ...; font-size: ...px; ..."), an image ("image: url(...)")
    // and a fragment stored under the key as it stands.
    QString getColorSheetByKey(const QString& key) const;
    QString getFontSheetByKey(const QString& key) const;
    QString getFontFragment(const QString& key) const;
    QString getImageSheet(const QString& key) const;
    QString getStyleSheet(const QString& key) const;

private:
    struct STFontEntry {
        QStringList lstFamilies;
        int iPixelSize = 12;
        bool bBold = false;
        bool bItalic = false;
        bool bUnderline = false;
    };
    struct STImageEntry {
        QString strPath;
        QSize size; // invalid: the file's own size
    };
    struct STTheme {
        QString strName;
        QHash<QString, QColor> mapColors;
        QHash<QString, STFontEntry> mapFonts;
        QHash<QString, int> mapSizes;
        QHash<QString, STImageEntry> mapImages;
        QHash<QString, QString> mapSheets;
    };

    static bool loadTheme(const QString& name, STTheme& theme, QStringList& lstProblems);
    static void mergeFile(const QString& path, STTheme& theme, QStringList& lstProblems);
    QFont makeFont(const STFontEntry& entry) const;
    QImage renderImage(const STImageEntry& entry) const;
    // Everything below needs m_mutex held.
    void noteMissing(const char* kind, const QString& key, QStringList& lstWarnings) const;
    void refreshStableValues(QStringList& lstWarnings);
    QColor colorLocked(const QString& key, QStringList& lstWarnings) const;
    QFont fontLocked(const QString& key, QStringList& lstWarnings) const;
    QImage imageLocked(const QString& key, QStringList& lstWarnings) const;

    mutable std::mutex m_mutex;
    STTheme m_theme;
    double m_dScale = 1.0;
    mutable std::map<QString, std::unique_ptr<QColor>> m_mapStableColors;
    mutable std::map<QString, std::unique_ptr<QFont>> m_mapStableFonts;
    mutable QHash<QString, QImage> m_mapImageCache;
    mutable QHash<QString, QPixmap> m_mapPixmapCache;
    mutable QSet<QString> m_setWarned;
};

// The colour key of a value against a base: "clr_global_rise" above it,
// "clr_global_fall" below it, "clr_global_equal" within 1e-5 of it. A missing
// value (NaN, infinite or the largest double) on either side is "equal".
WNPLATFORM_EXPORT QString getStockColorKey(double value, double base);

} // namespace QY
