#include "ui/main/travinbox.h"

#include "text/language_table.h"

TTravinBox::TTravinBox(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TravinBox"));
    const std::string_view title = text::txtProgramTitle;
    setWindowTitle(QString::fromUtf8(title.data(), static_cast<int>(title.size())));
    setFixedSize(840, 560);
}
