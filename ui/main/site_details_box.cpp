// The Site details dialog and its command.

#include "ui/main/site_details_box.h"

#include "core/config_model.h"
#include "text/site_texts.h"
#include "ui/main/commands.h"
#include "ui/main/document.h"
#include "ui/main/layout.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using layout::qs;
using T = text::SiteText;

// The object name of a field's control: "Site" and its key's parts ("SiteInstallerPhone", "SiteZonesA").
QString objectNameOf(const std::string& key)
{
    QString name = QStringLiteral("Site");
    bool upper = true;
    for (const char c : key) {
        if (c == '.') {
            upper = true;
            continue;
        }
        // Only the letter that starts a part changes, so capitals inside a part stay:
        // "handoverDate" becomes "SiteHandoverDate".
        name += upper ? QChar(c).toUpper() : QChar(c);
        upper = false;
    }
    return name;
}

// The label of the field at `index` in `language`.
QString labelOf(const core::SiteField& field, int language)
{
    const std::string& key = field.key;
    auto numbered = [&](T id, const std::string& what) { return qs(text::siteMessage(id, language, {what})); };
    // A zero from rfind with start position 0 means the key begins with the prefix. The substr
    // offsets here and below are the prefix lengths, so "zones.A" passes "A" to the label and
    // "inputs.IN3" passes "3".
    if (key.rfind("zones.", 0) == 0)
        return numbered(T::ZoneLabel, key.substr(6));
    if (key.rfind("inputs.IN", 0) == 0)
        return numbered(T::InputLabel, key.substr(9));
    // Outlet keys count from 0 and labels from 1: "outlets.0" is labelled 1. What follows the
    // prefix must start with a number, as std::stoi throws otherwise.
    if (key.rfind("outlets.", 0) == 0)
        return numbered(T::OutletLabel, std::to_string(std::stoi(key.substr(8)) + 1));
    const std::pair<const char*, T> named[] = {
        {"name", T::SiteName},           {"address", T::SiteAddress},         {"client", T::SiteClient},
        {"installer.company", T::InstallerCompany}, {"installer.person", T::InstallerPerson},
        {"installer.phone", T::InstallerPhone},     {"installer.email", T::InstallerEmail},
        {"handoverDate", T::HandoverDate},          {"notes", T::Notes},
    };
    for (const auto& [k, id] : named)
        if (key == k)
            return qs(text::siteText(id, language));
    // A key with no label text shows itself, so a field added to the list still gets a visible
    // label.
    return qs(key);
}

// Which group a field is shown in.
enum Group { Site, Installer, Zones, Inputs, Outlets, Notes };
// The result also indexes the group boxes, their forms and their titles, so the order of Group
// must match boxNames in the constructor and titles in applyLanguage.
Group groupOf(const std::string& key)
{
    if (key.rfind("installer.", 0) == 0 || key == "handoverDate")
        return Installer;
    if (key.rfind("zones.", 0) == 0)
        return Zones;
    if (key.rfind("inputs.", 0) == 0)
        return Inputs;
    if (key.rfind("outlets.", 0) == 0)
        return Outlets;
    if (key == "notes")
        return Notes;
    // The name, address and client fields land here, as does a key that matches no test above.
    return Site;
}

QString textOf(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    // The unchecked cast relies on the constructor making only these two kinds of control.
    return static_cast<const QPlainTextEdit*>(field)->toPlainText();
}

} // namespace

// Builds the controls without any visible text; the closing applyLanguage call fills in titles,
// labels and buttons.
TSiteDetailsBox::TSiteDetailsBox(QWidget* parent, int language)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SiteDetailsBox"));
    setModal(true);
    auto* groups = new QGridLayout;
    std::vector<QGroupBox*> boxes;
    std::vector<QFormLayout*> forms;
    const char* boxNames[] = {"SiteGroup", "InstallerGroup", "ZonesGroup", "InputsGroup", "OutletsGroup", "NotesGroup"};
    for (int g = 0; g <= Notes; ++g) {
        // The boxes are made in Group order as direct children of the dialog, because
        // applyLanguage finds them again by that order and not by name.
        auto* box = new QGroupBox(this);
        box->setObjectName(QLatin1String(boxNames[g]));
        auto* form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        boxes.push_back(box);
        forms.push_back(form);
    }
    // Left: who and where; right: what is plugged in where; the notes below both.
    groups->addWidget(boxes[Site], 0, 0);
    // Spans two rows, to stand beside both the inputs and the outlets.
    groups->addWidget(boxes[Installer], 1, 0, 2, 1);
    groups->addWidget(boxes[Zones], 0, 1);
    groups->addWidget(boxes[Inputs], 1, 1);
    groups->addWidget(boxes[Outlets], 2, 1);
    groups->addWidget(boxes[Notes], 3, 0, 1, 2);
    groups->setColumnStretch(0, 1);
    groups->setColumnStretch(1, 1);
    // Adds one control and one label for each field, in list order. fields_[i] and labels_[i]
    // therefore belong to siteFields()[i], which the other methods rely on.
    for (const core::SiteField& field : core::siteFields()) {
        QWidget* control = nullptr;
        if (field.kind == core::SiteTextKind::Line || field.kind == core::SiteTextKind::Date) {
            auto* line = new QLineEdit(this);
            line->setMaxLength(static_cast<int>(field.mostBytes)); // characters; the bytes are checked at OK
            control = line;
        } else {
            auto* lines = new QPlainTextEdit(this);
            // Tab moves on to the next control, except in the notes, where it types a tab.
            lines->setTabChangesFocus(field.kind != core::SiteTextKind::Notes);
            lines->setFixedHeight(field.kind == core::SiteTextKind::Notes ? 90 : 54);
            control = lines;
        }
        control->setObjectName(objectNameOf(field.key));
        control->setMinimumWidth(220);
        auto* label = new QLabel(this);
        label->setBuddy(control);
        forms[static_cast<std::size_t>(groupOf(field.key))]->addRow(label, control);
        fields_.push_back(control);
        labels_.push_back(label);
    }
    fault_ = new QLabel(this);
    fault_->setObjectName(QStringLiteral("SiteFault"));
    fault_->setWordWrap(true);
    fault_->hide();
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("SiteOk"));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("SiteCancel"));
    // Goes to this class's accept, which can refuse and keep the dialog open, whereas Cancel
    // closes without checking.
    connect(buttons, &QDialogButtonBox::accepted, this, &TSiteDetailsBox::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* all = new QVBoxLayout(this);
    all->addLayout(groups);
    all->addWidget(fault_);
    all->addWidget(buttons);
    // Has to come last, since it reads labels_ and fields_ and looks up both buttons by their
    // object names.
    applyLanguage(language);
}

// Changes captions only, so it can run while the dialog is open without losing what has been
// typed.
void TSiteDetailsBox::applyLanguage(int language)
{
    language_ = language;
    setWindowTitle(qs(text::siteText(T::BoxTitle, language)));
    const T titles[] = {T::SiteGroup, T::InstallerGroup, T::ZonesGroup, T::InputsGroup, T::OutletsGroup, T::Notes};
    const QList<QGroupBox*> boxes = findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly);
    for (int g = 0; g < boxes.size() && g <= Notes; ++g) {
        QString title = qs(text::siteText(titles[g], language));
        // The group title reuses the notes label, cut at its last colon: "Notes:" gives "Notes".
        // Without a colon lastIndexOf gives -1, and left(-1) keeps the whole text.
        if (g == Notes)
            title = title.left(title.lastIndexOf(QLatin1Char(':'))).trimmed();
        boxes[g]->setTitle(title);
    }
    const std::vector<core::SiteField>& fields = core::siteFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        labels_[i]->setText(labelOf(fields[i], language));
        fields_[i]->setAccessibleName(labels_[i]->text().remove(QLatin1Char(':')).trimmed());
        // The constructor gives each Date field a QLineEdit, which makes this cast valid.
        if (fields[i].kind == core::SiteTextKind::Date)
            static_cast<QLineEdit*>(fields_[i])->setPlaceholderText(qs(text::siteText(T::DateForm, language)));
    }
    findChild<QPushButton*>(QStringLiteral("SiteOk"))->setText(qs(text::siteText(T::Ok, language)));
    findChild<QPushButton*>(QStringLiteral("SiteCancel"))->setText(qs(text::siteText(T::Cancel, language)));
}

// Overwrites every control, so edits left from a cancelled round disappear along with the old
// fault message.
void TSiteDetailsBox::showDetails(const core::SiteDetails& details)
{
    const std::vector<core::SiteField>& fields = core::siteFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString text = qs(core::siteText(fields[i], details));
        if (auto* line = qobject_cast<QLineEdit*>(fields_[i]))
            line->setText(text);
        else
            static_cast<QPlainTextEdit*>(fields_[i])->setPlainText(text);
    }
    fault_->hide();
}

// Reads and checks every field even after one fails. `fault` reports the first failure in field
// order, and a failing field keeps its default in the result, so the result is complete only when
// fault.ok is true.
core::SiteDetails TSiteDetailsBox::details(core::SiteFault& fault) const
{
    core::SiteDetails details;
    fault = {};
    const std::vector<core::SiteField>& fields = core::siteFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Trimming comes before the check, so a field holding only spaces counts as empty.
        const std::string text = textOf(fields_[i]).trimmed().toStdString();
        const core::SiteFault checked = core::checkSiteText(fields[i], text);
        if (!checked.ok && fault.ok)
            fault = checked;
        // This siteText call yields a reference into `details`, so the assignment writes the field
        // itself.
        if (checked.ok)
            core::siteText(fields[i], details) = text;
    }
    return details;
}

// Closes the dialog only when every field passes; otherwise it shows the fault, focuses the field
// and leaves the typed text alone.
void TSiteDetailsBox::accept()
{
    core::SiteFault fault;
    const core::SiteDetails given = details(fault);
    if (!fault.ok) {
        // The field named first in the message is the one to mend.
        const std::vector<core::SiteField>& fields = core::siteFields();
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (!fault.values.empty() && fields[i].key == fault.values.front()) {
                // The fault names the field by its key; the user should see the label instead, so
                // the replacement must happen before message() builds the text.
                fault.values.front() = labels_[i]->text().remove(QLatin1Char(':')).trimmed().toStdString();
                fields_[i]->setFocus();
            }
        fault_->setText(qs(fault.message(language_)));
        fault_->show();
        return;
    }
    fault_->hide();
    // Emitted before the dialog closes, so the connected tool has already stored the details in
    // the model when QDialog reports acceptance.
    emit detailsAccepted(given);
    QDialog::accept();
}

TSiteDetailsTool::TSiteDetailsTool(const TWindowContext& context)
    : QObject(context.window)
    , context_(context)
{
    setObjectName(QStringLiteral("SiteDetailsTool"));
    connect(context.commands.action(Command::SiteDetails), &QAction::triggered, this, &TSiteDetailsTool::open);
    // Before the first opening there is no box to update; box() later creates it in the language
    // current at that time.
    connect(&context.language, &TShownLanguage::languageChanged, this, [this](int language) {
        if (box_)
            box_->applyLanguage(language);
    });
}

// Creates the dialog on first use and then returns the same one, so its signal is connected once.
TSiteDetailsBox* TSiteDetailsTool::box()
{
    if (!box_) {
        box_ = new TSiteDetailsBox(context_.window, context_.language.language());
        connect(box_, &TSiteDetailsBox::detailsAccepted, this,
                [this](const core::SiteDetails& details) { context_.document->model().site = details; });
    }
    return box_;
}

void TSiteDetailsTool::open()
{
    // box() must run before box_ is used directly, as it may still be null. Reloading from the
    // model each time makes the dialog start from the current document.
    box()->showDetails(context_.document->model().site);
    // open() returns at once; an accepted result arrives later through detailsAccepted.
    box_->open();
}
