// Every text and control outline that the controls paint together keeps its
// contrast in every theme. The pairs are data: one list per theme file, in
// platform/uiresource/contrast/<theme file>, which each control that paints a
// new pair extends (see the README there).

#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

using QY::CUiResource;

namespace {

// These are the WCAG 2 level AA minimums: 4.5 for normal-size text, 3.0 for outlines and other
// non-text parts.
const double kTextContrast = 4.5;
const double kOutlineContrast = 3.0;
// An image pixel counts when it is at least this opaque.
const int kSolidAlpha = 192;
// What transparent backgrounds are laid over.
const char* const kSurfaceKey = "clr_palette_window";

QString uiresourceDir()
{
    // The build has to define the macro as a string literal, because QStringLiteral works on
    // literals only.
    return QStringLiteral(WN_UIRESOURCE_DIR);
}

// One foreground on one background, as read from a list file. Keys stay unresolved here, so the
// same pair can be measured under each theme in turn; strFile and strWhat serve only the failure
// messages.
struct STPair {
    QString strFile;
    QString strWhat;
    QString strForeground; // a colour key, an image key (images), or "#rrggbb" fixed in code
    QString strBackground; // a colour key, "#rrggbb", or an image key: the face it shows
};

// The pairs of all list files, merged by section. Reading problems are collected as text and
// asserted later by a test, so one bad file does not hide the others.
struct STPairLists {
    std::vector<STPair> texts;
    std::vector<STPair> outlines;
    std::vector<STPair> images;
    QStringList lstProblems;
};

std::vector<STPair> readPairs(const QString& file, const QJsonObject& root, const QString& section,
                              QStringList& lstProblems)
{
    std::vector<STPair> pairs;
    // A section that is absent or not an array gives an empty array, hence no pairs and no
    // problem.
    for (const QJsonValue& value : root.value(section).toArray()) {
        const QJsonObject o = value.toObject();
        STPair pair{file, o.value("what").toString(), o.value("fg").toString(), o.value("bg").toString()};
        // A missing or non-string member reads as an empty string, and an entry that is not an
        // object lacks all three, so this one check catches them all.
        if (pair.strWhat.isEmpty() || pair.strForeground.isEmpty() || pair.strBackground.isEmpty())
            lstProblems << QStringLiteral("%1: a %2 entry without what, fg or bg").arg(file, section);
        else
            pairs.push_back(pair);
    }
    return pairs;
}

STPairLists readAllPairs()
{
    STPairLists lists;
    const QDir dir(uiresourceDir() + "/contrast");
    // Sorting by name keeps the order of pairs and messages the same on every run.
    for (const QString& file : dir.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        QFile in(dir.filePath(file));
        if (!in.open(QIODevice::ReadOnly)) {
            lists.lstProblems << file + ": cannot be read";
            continue;
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            lists.lstProblems << file + ": " + error.errorString();
            continue;
        }
        const QJsonObject root = doc.object();
        // Without this check a misspelt section would look like an absent one and its pairs would
        // go unmeasured. Names starting with an underscore are let through, and "fixed" is
        // accepted but not read here.
        for (const QString& section : root.keys())
            if (!section.startsWith('_') && !QStringList{"texts", "outlines", "images", "fixed"}.contains(section))
                lists.lstProblems << QStringLiteral("%1: unknown section %2").arg(file, section);
        for (const STPair& pair : readPairs(file, root, "texts", lists.lstProblems))
            lists.texts.push_back(pair);
        for (const STPair& pair : readPairs(file, root, "outlines", lists.lstProblems))
            lists.outlines.push_back(pair);
        for (const STPair& pair : readPairs(file, root, "images", lists.lstProblems))
            lists.images.push_back(pair);
    }
    return lists;
}

// WCAG 2 relative luminance of an opaque colour.
double luminance(const QColor& c)
{
    // Undoes the sRGB encoding of one channel. For #767676, v = 118 / 255 = 0.463, which gives
    // about 0.181; the weights below add up to 1, so that is also the luminance of the grey.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Putting the lighter colour on top makes the argument order irrelevant and keeps the ratio at
    // 1 or more. White and black give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// top laid over an opaque bottom.
QColor over(const QColor& top, const QColor& bottom)
{
    // The alpha of bottom is ignored and the result is opaque. Black at alpha 128 over white mixes
    // to about 0.498 per channel, while an opaque top comes back as it is.
    const double a = top.alphaF();
    auto mix = [a](double t, double b) { return t * a + b * (1 - a); };
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()),
                            mix(top.blueF(), bottom.blueF()));
}

bool isFixed(const QString& colour)
{
    return colour.startsWith('#');
}

QColor colourOf(const QString& keyOrFixed)
{
    // A key is looked up in the theme that is set at the moment of the call, so callers must
    // select the theme first; a "#" colour is the same in every theme.
    return isFixed(keyOrFixed) ? QColor(keyOrFixed) : CUiResource::instance()->color(keyOrFixed);
}

bool isImageFace(const QString& key)
{
    CUiResource* store = CUiResource::instance();
    // A colour wins when a key names both a colour and an image. Unknown keys give false and are
    // then treated as colours by backgroundOf.
    return !isFixed(key) && !store->hasColor(key) && store->hasImage(key);
}

// An opaque background: a colour, or an image whose face a text lies on (its
// centre pixel); a translucent one lies on the surface.
QColor backgroundOf(const QString& key)
{
    QColor colour;
    if (isImageFace(key)) {
        const QImage image = CUiResource::instance()->getImage(key);
        // For a 32 by 32 image this is pixel (16, 16), so the centre must show the face and not a
        // glyph.
        colour = image.pixelColor(image.width() / 2, image.height() / 2);
    } else {
        colour = colourOf(key);
    }
    // The surface colour has to be opaque itself, since over does not look at the alpha of its
    // lower layer.
    return over(colour, colourOf(QString::fromLatin1(kSurfaceKey)));
}

double pairContrast(const STPair& pair)
{
    // The background is flattened first and the foreground is then laid over that result, because
    // luminance is defined for opaque colours only.
    const QColor background = backgroundOf(pair.strBackground);
    return contrast(over(colourOf(pair.strForeground), background), background);
}

// The strongest contrast of the image's solid pixels: a ring, a glyph or a
// face that stands out is enough to see the control by.
double imageContrast(const STPair& pair)
{
    // ARGB32 stores plain, non-premultiplied colour with alpha, so one pixel test fits whatever
    // format the store delivers.
    const QImage image =
        CUiResource::instance()->getImage(pair.strForeground).convertToFormat(QImage::Format_ARGB32);
    const QColor background = backgroundOf(pair.strBackground);
    // Stays 0 when the image is empty or has no solid pixel, which is below any minimum and so
    // counts as a failure.
    double best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // 192 of 255 is about 75 % opacity; fainter pixels, such as antialiased edges, are
            // left out. Those that count may still be translucent and are therefore blended before
            // being measured.
            if (pixel.alpha() >= kSolidAlpha)
                best = std::max(best, contrast(over(pixel, background), background));
        }
    return best;
}

QString describe(const QString& theme, const STPair& pair, double ratio)
{
    // The first arg call fills %1 to %5 together and the second puts the ratio in %6. With two
    // decimals, a failing 4.496 is printed as 4.50.
    return QStringLiteral("%1 %2: %3 (%4 on %5) is %6:1")
        .arg(theme, pair.strFile, pair.strWhat, pair.strForeground, pair.strBackground)
        .arg(ratio, 0, 'f', 2);
}

QStringList themeFileNames(const QString& theme)
{
    return QDir(uiresourceDir() + "/themes/" + theme).entryList({"*.json"}, QDir::Files, QDir::Name);
}

// Shares the pair lists between its tests and measures them under each theme. The lists hold keys
// and not colours, so one read per suite is enough, whereas the selected theme is global state
// that every test must leave at the default.
class ThemeContrast : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_lists = readAllPairs(); }
    void TearDown() override { CUiResource::instance()->setTheme(CUiResource::defaultTheme()); }

    // Every failing pair of a list in every theme, with its ratio.
    template <class FRatio>
    static QStringList failures(const std::vector<STPair>& pairs, double minimum, FRatio ratioOf)
    {
        QStringList lstFailures;
        for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
            // The theme must be set before ratioOf runs, since the ratio functions read colours
            // and images from the store. EXPECT is used because ASSERT needs a function returning
            // void.
            EXPECT_TRUE(CUiResource::instance()->setTheme(theme));
            for (const STPair& pair : pairs) {
                const double ratio = ratioOf(pair);
                // A ratio exactly at the minimum passes.
                if (ratio < minimum)
                    lstFailures << describe(theme, pair, ratio);
            }
        }
        return lstFailures;
    }

    static STPairLists s_lists;
};

STPairLists ThemeContrast::s_lists;

} // namespace

TEST(ContrastRatio, FollowsTheWcagFormula)
{
    const struct {
        const char* what;
        QColor foreground;
        QColor background;
        double expected;
    } cases[] = {
        {"black on white is the largest", Qt::black, Qt::white, 21.0},
        {"a colour on itself is the smallest", QColor("#336699"), QColor("#336699"), 1.0},
        {"the order does not matter", Qt::white, Qt::black, 21.0},
        {"the lightest grey that passes for text on white", QColor("#767676"), Qt::white, 4.54},
        {"a grey outline that passes on white", QColor("#949494"), Qt::white, 3.03},
        {"half-transparent black on white is mid grey", QColor(0, 0, 0, 128), Qt::white, 4.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Flattens the foreground first, as pairContrast does, so the half-transparent case also
        // tests over: 1.05 / (0.212 + 0.05) is about 4.00.
        EXPECT_NEAR(contrast(over(c.foreground, c.background), c.background), c.expected, 0.01);
    }
}

TEST_F(ThemeContrast, EveryThemeFileHasItsPairListAndEveryListItsThemeFile)
{
    EXPECT_TRUE(s_lists.lstProblems.isEmpty()) << s_lists.lstProblems.join('\n').toStdString();
    // List and theme files are matched by file name alone, in both directions: a theme file
    // without a list fails, and so does a list that either theme has no file for.
    const QStringList lists = QDir(uiresourceDir() + "/contrast").entryList({"*.json"}, QDir::Files, QDir::Name);
    for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        SCOPED_TRACE(theme.toStdString());
        const QStringList files = themeFileNames(theme);
        EXPECT_FALSE(files.isEmpty());
        for (const QString& file : files)
            EXPECT_TRUE(lists.contains(file)) << "no contrast/" << file.toStdString();
        for (const QString& file : lists)
            EXPECT_TRUE(files.contains(file)) << "contrast/" << file.toStdString() << " without a theme file";
    }
    // An empty list would let the contrast tests pass without measuring anything.
    EXPECT_FALSE(s_lists.texts.empty());
    EXPECT_FALSE(s_lists.outlines.empty());
    EXPECT_FALSE(s_lists.images.empty());
}

TEST_F(ThemeContrast, PairsNameKeysThatBothThemesHave)
{
    QStringList lstMissing;
    for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        ASSERT_TRUE(CUiResource::instance()->setTheme(theme));
        CUiResource* store = CUiResource::instance();
        auto known = [store](const QString& colour) {
            // A fixed colour has no key to look up, so it only has to parse; "#33669", with five
            // digits, does not.
            return isFixed(colour) ? QColor(colour).isValid() : store->hasColor(colour);
        };
        // Only backgrounds may name an image, whose centre pixel is then used; the foreground of a
        // text or an outline must be a colour.
        auto knownBackground = [&](const QString& key) {
            return known(key) || (isImageFace(key) && !store->getImage(key).isNull());
        };
        for (const auto* list : {&s_lists.texts, &s_lists.outlines})
            for (const STPair& pair : *list) {
                if (!known(pair.strForeground))
                    lstMissing << QStringLiteral("%1 %2: %3").arg(theme, pair.strFile, pair.strForeground);
                if (!knownBackground(pair.strBackground))
                    lstMissing << QStringLiteral("%1 %2: %3").arg(theme, pair.strFile, pair.strBackground);
            }
        for (const STPair& pair : s_lists.images) {
            // In the images section the foreground is itself an image. It has to be present and
            // also load, because a null image has no pixels to measure.
            if (!store->hasImage(pair.strForeground) || store->getImage(pair.strForeground).isNull())
                lstMissing << QStringLiteral("%1 %2: image %3").arg(theme, pair.strFile, pair.strForeground);
            if (!knownBackground(pair.strBackground))
                lstMissing << QStringLiteral("%1 %2: %3").arg(theme, pair.strFile, pair.strBackground);
        }
    }
    EXPECT_TRUE(lstMissing.isEmpty()) << lstMissing.join('\n').toStdString();
}

TEST_F(ThemeContrast, TextsReachFourAndAHalfToOne)
{
    // pairContrast is passed as the measure; failures calls it once per pair and theme and returns
    // the descriptions of those below 4.5.
    const QStringList lstFailures = failures(s_lists.texts, kTextContrast, pairContrast);
    EXPECT_TRUE(lstFailures.isEmpty()) << lstFailures.join('\n').toStdString();
}

TEST_F(ThemeContrast, OutlinesAndIndicatorsReachThreeToOne)
{
    QStringList lstFailures = failures(s_lists.outlines, kOutlineContrast, pairContrast);
    // Images share the 3.0 minimum but are judged by their best solid pixel. Joining both lists
    // makes one run report every failing outline and image.
    lstFailures += failures(s_lists.images, kOutlineContrast, imageContrast);
    EXPECT_TRUE(lstFailures.isEmpty()) << lstFailures.join('\n').toStdString();
}

// A key defined in two files of one theme takes the value of whichever file
// loads later, so one control's colour silently changes another's.
TEST_F(ThemeContrast, EveryKeyHasOneDefinitionPerTheme)
{
    QStringList lstRepeats;
    for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // Created anew for each theme, since light and dark are expected to define the same keys.
        QHash<QString, QString> fileOfKey;
        for (const QString& file : themeFileNames(theme)) {
            QFile json(uiresourceDir() + "/themes/" + theme + "/" + file);
            ASSERT_TRUE(json.open(QIODevice::ReadOnly)) << file.toStdString();
            const QJsonObject root = QJsonDocument::fromJson(json.readAll()).object();
            for (auto section = root.begin(); section != root.end(); ++section) {
                // Sections starting with an underscore hold no keys to compare and are skipped, as
                // in the contrast lists.
                if (section.key().startsWith('_'))
                    continue;
                const QJsonObject entries = section.value().toObject();
                for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
                    // The section is part of the key, so the same name in two sections is not a
                    // repeat.
                    const QString key = section.key() + "/" + entry.key();
                    // The map keeps the first file that defined a key, so a third definition is
                    // reported against the first and not the second.
                    if (fileOfKey.contains(key))
                        lstRepeats << QStringLiteral("%1: %2 in %3 and %4").arg(theme, key, fileOfKey[key], file);
                    else
                        fileOfKey.insert(key, file);
                }
            }
        }
    }
    EXPECT_TRUE(lstRepeats.isEmpty()) << lstRepeats.join('\n').toStdString();
}
