/*
 * Fills the content lists of the usage notices with captions, pictures, headings and paragraphs,
 * in the order in which they are added. Three of the notices hold their wording here and translate
 * most of it; the other two take their notes from help records in the algorithm configuration and
 * show bare headings when there is no record. Small local helpers create each kind of row. Where a
 * row is a fixed-size label, measuredHeight must work out its height beforehand, in the same font
 * the label uses.
 */
#include "dialogs/NoticeContent.h"

#include "dialogs/HelpNoticeFrame.h"

#include "basewidget/ImageWidget.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"
#include "commonhelper/StringConvert.h"
#include "env/AlgorithmConfig.h"
#include "uiresource/UiResource.h"
#include "utils/Singleton.h"

#include <QCoreApplication>
#include <QLabel>

namespace WN {
namespace noticecontent {
namespace {

// Shared by the visible labels and by the probe in measuredHeight. If the two used different
// fonts, the heights computed for the fixed-size labels would no longer fit their text.
const char* const kFixFontKey = "fnt_default_normal_fix";

QString fixFontKey()
{
    return QString::fromLatin1(kFixFontKey);
}

// The sentence above the picture: one line, at its own size.
void addCaption(QY::CWidgetList* list, const QString& text, bool bFixFont, int lineSpace)
{
    auto* caption = new QY::CSimpleTextWidget(text, list);
    if (bFixFont)
        caption->setFixFont();
    else
        caption->setFontKey(fixFontKey());
    // A lineSpace of 0 means the widget's own spacing is left alone.
    if (lineSpace > 0)
        caption->setLineSpace(lineSpace);
    list->addFixedWidget(caption, QY::AnchorStart, false);
}

void addHeading(QY::CWidgetList* list, const QString& text)
{
    auto* heading = new QY::CSimpleTextWidget(text, list);
    heading->setFontKey(fixFontKey());
    list->addFixedWidget(heading, QY::AnchorCenter, false);
}

// The picture centred in a row of its own size.
void addPictureRow(QY::CWidgetList* list, const QString& imageKey)
{
    auto* row = new QY::CWidgetList(Qt::Horizontal, list);
    row->setMargin(0, 0, 0, 0);
    row->setSpacing(0);
    auto* picture = new QY::CImageWidget(0, imageKey, row);
    // The row takes the picture's size as it stands right after construction, so the picture must
    // be created first. The stretches on both sides keep it in the middle if the row is ever
    // wider.
    row->setFixedSize(picture->size());
    row->addStretchSpace(1);
    row->addFixedWidget(picture, QY::AnchorCenter, false);
    row->addStretchSpace(1);
    list->addFixedWidget(row, QY::AnchorCenter, false);
}

// These are free functions without a tr() of their own, so the class name used as translation
// context is passed in by hand. Both the context and the Chinese source text form the lookup key:
// changing either one loses the existing translation, and Qt then returns the source text itself.
QString translated(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

// Adds a wrapped label of exactly the given size. The label does not grow with its text, so the
// caller has to pass a height that already covers all the wrapped lines.
QLabel* makeEntryLabel(QY::CWidgetList* list, const QString& richText, int width, int height)
{
    auto* label = new QLabel(list);
    label->setText(richText);
    label->setContextMenuPolicy(Qt::NoContextMenu);
    label->setFont(*QY::CUiResource::instance()->getFont(fixFontKey()));
    label->setWordWrap(true);
    label->setFixedSize(width, height);
    list->addFixedWidget(label, QY::AnchorCenter, false);
    return label;
}

// The result may be empty; addKvAlgorithmContent tests it before reading any notes.
boost::shared_ptr<gqservice::CAlgorithmHelp> kvHelp()
{
    return utils::CSingletonT<CEnv>::instance()->getAlgorithmConfig()->getKvAlgoHelpParam();
}

boost::shared_ptr<gqservice::CAlgorithmHelp> customHelp()
{
    return utils::CSingletonT<CEnv>::instance()->getAlgorithmConfig()->getCustomAlgoHelpParam();
}

} // namespace

int measuredHeight(const QString& plainText, int width)
{
    QY::CSimpleTextWidget probe(plainText);
    probe.setFontKey(fixFontKey());
    // Matches the word wrap of makeEntryLabel, so that the width passed below decides the number
    // of lines.
    probe.setFlag(Qt::TextWordWrap);
    return probe.heightForWidth(width);
}

// The figures in the text belong to the picture and to each other, so change them together: a base
// price of 15 at 101% gives 15.15, and 30% of a target of 40000 gives 12000 per order.
void addAlgorithmContent(QY::CWidgetList* list, int textWidth)
{
    const char* const context = "WN::CAlgorithmHelpDialog";
    const int lineSpace = helpnotice::sizeOf("wn_siz_help_msg_line_space");
    // Captures by reference, which is fine because the lambda is used only while this function
    // runs. It fixes the width, font and line spacing for all the paragraphs below.
    auto paragraph = [&](const QString& text) {
        helpnotice::addParagraph(list, text, textWidth, fixFontKey(), lineSpace);
    };
    addCaption(list, translated(context, "算法交易的控制面板如下图所示："), false, 0);
    addPictureRow(list, QStringLiteral("wn_img_algorithm_help_2"));
    paragraph(translated(context, "　　算法交易是为客户提供的一种智能交易策略，它将大额委托拆分为多笔小额委托，以减少对市场的冲击，"
                                  "并根据市场行情的变化调整报价，以求尽快成交。"));
    paragraph(translated(context, "　　算法交易何时下单由波动区间决定：当证券价格超出算法设定的波动区间（图中为5%）时，不再继续下单。"
                                  "算法设有有效性控制：当下单时间超过有效时间1800秒，或下单次数超过10次时，停止下单并撤单。"));
    // Joined: only the first piece is translated, the others follow it unchanged.
    paragraph(translated(context, "　　每笔委托的价格为基准价（最新价）加上单笔超价。例如：按图中参数以15元的价格买入某股票40000股，"
                                  "每笔报价为基准价（最新价）×101%（买入）＝15.15元；") +
              QStringLiteral("超价起始笔数表示从第几笔委托开始加上超价，图中设置为2，即从第二笔委托开始加上超价。"));
    paragraph(translated(context, "　　每笔委托的数量由单笔基准量和基准量比例决定，例中每笔委托数量为12000股（目标量×30%）；"
                                  "委托数量低于最小单笔量或高于最大单笔量时，以最小单笔量或最大单笔量代替。"));
    paragraph(translated(context, "　　撤单重报：算法在设定的撤单时点，只有当前行情能以更有利的价格成交时才会撤单重报。") +
              QStringLiteral("例如：某股票价格为15元，买入40000股，若价格一直保持在15元，即使超过60秒也不会撤单，"
                             "直至委托成交或超过有效时间；只有在60秒的撤单间隔到达时最新价优于15元，才会撤单并进行下一笔委托。") +
              QStringLiteral("按同样的规则，以涨停价（买入）或跌停价（卖出）挂出的委托不会被撤单。"));
    paragraph(translated(context, "　　请合理使用算法交易以求成交，适当延长委托间隔和撤单间隔，并限制委托次数，以免扰乱市场秩序。"));
}

void addRandVolumeContent(QY::CWidgetList* list, int textWidth)
{
    const char* const context = "WN::CRandVolumeHelpDialog";
    const int lineSpace = helpnotice::sizeOf("wn_siz_help_msg_line_space");
    auto paragraph = [&](const QString& text) {
        helpnotice::addParagraph(list, text, textWidth, fixFontKey(), lineSpace);
    };
    paragraph(translated(context, "　　随机量交易是为客户提供的一种智能交易策略, 它在用户设定的数量范围内以随机数量发出委托, "
                                  "并根据市场行情的变化调整报价, 以求尽快成交."));
    // This caption follows a paragraph instead of opening the notice, and takes the same line
    // spacing as the paragraphs around it.
    addCaption(list, translated(context, "　　随机量交易的控制面板如下图所示："), false, lineSpace);
    addPictureRow(list, QStringLiteral("wn_img_random_volume_help"));
    paragraph(translated(context, "　　每笔委托以当前选择的价格类型作为基准价, 图中为对手价."));
    paragraph(translated(context, "　　每笔委托的数量为单笔数量范围内的随机值, 图中为100股至1000股之间, "
                                  "不是最小委托数量整数倍的部分向下取整."));
    // Joined: only the first piece is translated, the others follow it unchanged.
    paragraph(translated(context, "　　撤单间隔与委托间隔相同, 且不能小于5秒, 只有能以更有利的价格成交时才会撤单重报. ") +
              QStringLiteral("例如: 某股票价格为15元, 买入40000股, 若价格一直保持在15元, 即使超过5秒也不会撤单, "
                             "直至委托成交或超过有效时间, 只有在5秒的撤单间隔到达时最新价优于15元, 才会撤单并进行下一笔委托. ") +
              QStringLiteral("按同样的规则, 以涨停价(买入)或跌停价(卖出)挂出的委托不会被撤单."));
    paragraph(translated(context, "　　请合理使用随机量交易以求成交, 适当延长委托间隔和撤单间隔."));
}

void addTimeIntervalContent(QY::CWidgetList* list, int textWidth)
{
    const char* const context = "WN::CTimeIntervalHelpDialog";
    // Unlike the other notices, this one passes an empty font key and no line spacing, and its
    // caption uses setFixFont, so the shared font key plays no part here.
    auto paragraph = [&](const QString& text) { helpnotice::addParagraph(list, text, textWidth, QString(), 0); };
    addCaption(list, translated(context, "隔时交易的交易参数如下图所示："), true, 0);
    addPictureRow(list, QStringLiteral("wn_img_timeinterver_help"));
    paragraph(translated(context, "　　隔时交易是资产管理平台为客户提供的一种智能交易策略，它将大额委托拆分下单以减少对市场的冲击，"
                                  "并根据市场行情调整下单频率，以求尽快成交。"));
    paragraph(translated(context, "　　隔时交易何时下单由委托价格的档位决定：当证券价格超出设定的价格档位时，不再继续下单。"));
    paragraph(translated(context, "　　每笔委托以选定的价格类型（图中为买一价）作为基准价，找到其所在的委托价格档位，"
                                  "并在对应的数量档位内随机确定委托数量。例如：买一价为107.60元，处于价格档位2，"
                                  "则委托数量在数量档位2中随机选取。"));
    // The worked figures follow the picture's settings: a gap of 1% falls in ratio tier 3, and
    // tier 3 pairs with interval 3, which is 5 seconds. A new picture needs new figures here.
    paragraph(translated(context, "　　买入时，若最新价高于买一价则不下单。例如：最新价与买一价的价差比例为1%，处于价差比例档位3，"
                                  "则在上一笔委托成交后5秒（委托间隔3）发出下一笔委托，直至全部成交。"
                                  "买入时价差比例＝（委托价格－最新价）÷委托价格；卖出时，若最新价低于买一价则不下单，"
                                  "价差比例＝（最新价－委托价格）÷委托价格。"));
    paragraph(translated(context, "　　委托价格档位与数量档位成对出现：增加或删除一个价格档位，将同时增加或删除对应的数量档位"
                                  "（图中为4档），反之亦然；价格档位1对应数量档位1，依此类推；价格档位必须连续。"
                                  "价差比例档位与委托间隔档位同样成对出现（图中为3档），价差比例档位也必须连续。"));
    paragraph(translated(context, "　　请合理使用隔时交易以求成交，适当延长委托间隔。"));
}

void addKvAlgorithmContent(QY::CWidgetList* list, int textWidth)
{
    // Held for the whole function, because the sections below receive raw pointers into this
    // record.
    const boost::shared_ptr<gqservice::CAlgorithmHelp> help = kvHelp();
    addCaption(list, QStringLiteral("智能算法的控制面板如下图所示:"), false, 0);
    addPictureRow(list, QStringLiteral("wn_img_kvalgorithm_help"));
    // Adds the heading first and only then looks at the notes, so a missing record still leaves
    // three headings in the notice. An empty list has the same effect as a null pointer.
    auto section = [&](const QString& heading, const std::vector<std::string>* notes) {
        addHeading(list, heading);
        if (!notes)
            return;
        for (const std::string& note : *notes)
            helpnotice::addParagraph(list, QY::sToQs(note), textWidth, fixFontKey(), 0);
    };
    section(QStringLiteral("----------策略说明----------"), help ? &help->strategyNotes : nullptr);
    section(QStringLiteral("----------参数说明----------"), help ? &help->paramNotes : nullptr);
    section(QStringLiteral("----------注意事项----------"), help ? &help->cautionNotes : nullptr);
}

// Lays out the two halves differently. Each strategy entry gets a label of its own, since a
// picture may have to follow it, while the parameter entries are joined into one label whose
// height is the sum of their measured heights.
void addCustomAlgorithmContent(QY::CWidgetList* list, int textWidth)
{
    const boost::shared_ptr<gqservice::CAlgorithmHelp> help = customHelp();
    addCaption(list, QStringLiteral("回转算法的控制面板如下图所示:"), false, 0);
    addPictureRow(list, QStringLiteral("wn_img_custom_algorithm_help"));

    addHeading(list, QStringLiteral("----------策略说明----------"));
    if (help) {
        for (const gqservice::CAlgorithmsParamNode& node : help->strategyNodes) {
            const QString name = QY::sToQs(node.paramName);
            const QString text = QY::sToQs(node.paramText);
            // Each template is filled on its own, so a "%1" inside a name stays as it is.
            const QString richText =
                QStringLiteral("<span style = 'font-size:12;font-weight:bold;line-height:180%;'>%1<span>").arg(name) +
                QStringLiteral("<span style = 'font-weight:normal'>%1<span><br>").arg(text);
            // The height is measured on the plain name and text, because the markup would
            // otherwise count as characters. The extra 15 leaves room beyond the bare text: a
            // measured 40 gives a label 55 high.
            makeEntryLabel(list, richText, textWidth, measuredHeight(name + text, textWidth) + 15);
            // An entry without an image key adds no picture row.
            if (!node.paramImageKey.empty())
                addPictureRow(list, QY::sToQs(node.paramImageKey));
        }
    }

    addHeading(list, QStringLiteral("----------参数说明----------"));
    QString notes;
    int height = 0;
    if (help) {
        for (const gqservice::CAlgorithmsParamNode& node : help->paramNodes) {
            const QString name = QY::sToQs(node.paramName);
            const QString text = QY::sToQs(node.paramText);
            // One pass: a "%1" or "%2" inside a configured name is not filled again.
            notes += QStringLiteral("<p style='font-size:12px;margin:7px;'><b>%1</b>%2</p>").arg(name, text);
            // Grows in step with the paragraph appended above. Entries measuring 20 and 40 add 35
            // and 55, so the joined label becomes 90 high.
            height += 15 + measuredHeight(name + text, textWidth);
        }
    }
    // Added even without a record; the label then has no text and a height of 0, so only the
    // heading shows.
    makeEntryLabel(list, notes, textWidth, height);
}

} // namespace noticecontent
} // namespace WN
