// The site details in the text form: the export's `site` object only when
// there are details (and only then format 3), the import of it, the
// `site.*` keys of --get and --set, the line form and the differences.

#include "core/config_text.h"
#include "core/document_state.h"
#include "core/line_form.h"
#include "core/lint.h"
#include "core/setting_edits.h"
#include "core/site_text.h"
#include "support/model_compare.h"
#include "text/language_table.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace site_text_test {

namespace tf = core::textform;
using Json = nlohmann::ordered_json;

core::ConfigModel withSite()
{
    core::ConfigModel model = testsupport::factoryModel();
    model.site.name = "Haus Müller";
    model.site.address = "Gartenweg 3\n12345 Musterstadt";
    model.site.zoneLabel[2] = "Terrasse";
    model.site.inputLabel[0] = "Plattenspieler";
    model.site.outletLabel[3] = "Leinwand, linke Wand";
    model.site.notes = "Schlüssel beim Nachbarn";
    return model;
}

TEST(SiteText, AnExportWithoutDetailsIsAsBeforeAndOneWithThemNeedsFormat3)
{
    const core::ConfigModel plain = testsupport::factoryModel();
    const Json before = Json::parse(tf::exportText(plain));
    EXPECT_FALSE(before.contains("site"));
    EXPECT_LT(before.at("format").get<int>(), tf::siteSince);
    EXPECT_EQ(tf::exportLines(plain).find("site."), std::string::npos);

    const core::ConfigModel model = withSite();
    const Json after = Json::parse(tf::exportText(model));
    EXPECT_EQ(after.at("format"), tf::siteSince);
    EXPECT_EQ(after.at("site").at("outlets").at(3), "Leinwand, linke Wand");
    // Everything but the format and the site object is the export of the same file without them.
    Json rest = after;
    rest.erase("site");
    rest["format"] = before.at("format");
    EXPECT_EQ(rest, before);
}

TEST(SiteText, TheTextAndTheLinesCarryTheDetailsBack)
{
    const core::ConfigModel model = withSite();
    core::ConfigModel read = testsupport::factoryModel();
    const tf::TextResult imported = tf::importText(tf::exportText(model), read);
    ASSERT_TRUE(imported.ok) << imported.error;
    EXPECT_TRUE(read.site == model.site);
    EXPECT_EQ(core::imageOf(read), core::imageOf(model));

    core::ConfigModel lines = testsupport::factoryModel();
    const tf::TextResult set = tf::setSettingValues(lines, tf::exportLines(model));
    ASSERT_TRUE(set.ok) << set.error;
    EXPECT_TRUE(lines.site == model.site);

    // A text without a site object describes a configuration without details.
    core::ConfigModel cleared = withSite();
    ASSERT_TRUE(tf::importText(tf::exportText(testsupport::factoryModel()), cleared).ok);
    EXPECT_TRUE(cleared.site.empty());
}

TEST(SiteText, ASiteObjectIsRefusedWhereItCannotBe)
{
    Json earlier = Json::parse(tf::exportText(withSite()));
    earlier["format"] = tf::siteSince - 1;
    Json faulty = Json::parse(tf::exportText(withSite()));
    faulty["site"]["zones"]["A"] = 3;
    Json unknown = Json::parse(tf::exportText(withSite()));
    unknown["site"]["room"] = "x";
    const std::vector<std::pair<Json, std::string>> cases = {
        {earlier, "site: no such key"},
        {faulty, "site.zones.A: not a text"},
        {unknown, "site.room: no such key"},
    };
    for (const auto& [document, error] : cases) {
        core::ConfigModel model = testsupport::factoryModel();
        const core::ConfigModel before = model;
        const tf::TextResult result = tf::importText(document.dump(), model);
        EXPECT_FALSE(result.ok) << error;
        EXPECT_EQ(result.error, error);
        // Said in the other languages too, naming the key.
        const std::string french = tf::refusalMessage(result, text::French);
        EXPECT_NE(french, error);
        EXPECT_EQ(french.rfind(error.substr(0, error.find(':')) + "\u00a0:", 0), 0u) << french;
        EXPECT_TRUE(model.site == before.site);
        EXPECT_EQ(core::imageOf(model), core::imageOf(before));
    }
}

TEST(SiteText, KeysGetSetAndCompareTheDetails)
{
    core::ConfigModel model = withSite();
    Json value;
    ASSERT_TRUE(tf::getValue(model, "site.zones.C", value).ok);
    EXPECT_EQ(value, "Terrasse");
    ASSERT_TRUE(tf::getValue(model, "site.installer", value).ok);
    EXPECT_EQ(value, (Json{{"company", ""}, {"person", ""}, {"phone", ""}, {"email", ""}}));
    EXPECT_FALSE(tf::getValue(model, "site.zones.D", value).ok);
    EXPECT_FALSE(tf::getValue(model, "site.", value).ok);

    const core::ConfigModel before = model;
    ASSERT_TRUE(tf::setSettings(model, {"site.installer.phone=+49 30 1234", "site.zones.C=Garten"}).ok);
    EXPECT_EQ(model.site.installerPhone, "+49 30 1234");
    EXPECT_EQ(model.site.zoneLabel[2], "Garten");
    const std::vector<tf::SettingChange> changes = tf::differences(before, model);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].key, "site.installer.phone");
    EXPECT_EQ(changes[1].key, "site.zones.C");
    EXPECT_EQ(changes[1].a, "\"Terrasse\"");
    EXPECT_EQ(changes[1].b, "\"Garten\"");

    // All edits or none: a refused detail leaves the settings given with it.
    const core::ConfigModel kept = model;
    const tf::TextResult refused = tf::setSettings(model, {"displayBrightness=bright", "site.handoverDate=2027-02-30"});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.assignment, 1);
    EXPECT_EQ(core::imageOf(model), core::imageOf(kept));
    EXPECT_TRUE(model.site == kept.site);

    // Every key of a site field is listed, and each sets its own field.
    for (const std::string& key : tf::siteKeys()) {
        core::ConfigModel one = testsupport::factoryModel();
        ASSERT_TRUE(tf::setSettings(one, {key + (key == "site.handoverDate" ? "=2027-01-05" : "=x")}).ok) << key;
        const std::vector<tf::SettingChange> d = tf::differences(testsupport::factoryModel(), one);
        ASSERT_EQ(d.size(), 1u) << key;
        EXPECT_EQ(d[0].key, key);
    }
}

// The handover's checks: only for a configuration with site details, and then
// for what is used without its label.
TEST(SiteChecks, WhatIsUsedNeedsItsLabelOnlyWhereThereAreSiteDetails)
{
    core::ConfigModel model = testsupport::factoryModel();
    for (auto& zone : model.zoneInput)
        for (auto& source : zone)
            source.fill(false);
    for (auto& outlet : model.outletAction)
        outlet.fill(0);
    model.outletCount = 4;
    model.fourOutletFlag = true;
    model.sourceCount = 4;
    model.zoneInput[core::ZoneB][1][2] = true; // source 1 plays IN3 in zone B
    model.outletAction[1][0] = 3;              // source 0 switches outlet 2 on
    model.zoneInput[core::ZoneC][7][5] = true; // source 7 is beyond the count: unused
    model.outletAction[2][8] = 1;              // so is source 8
    auto siteKeysOf = [](const std::vector<core::lint::Finding>& findings) {
        std::vector<std::string> keys;
        for (const core::lint::Finding& f : findings)
            if (f.key.rfind("site", 0) == 0) {
                EXPECT_EQ(f.severity, core::lint::Severity::Warning) << f.key;
                keys.push_back(f.key);
            }
        return keys;
    };
    EXPECT_EQ(siteKeysOf(core::lint::check(model)), std::vector<std::string>{});

    model.site.client = "Familie Müller";
    const std::vector<core::lint::Finding> findings = core::lint::check(model);
    EXPECT_EQ(siteKeysOf(findings),
              (std::vector<std::string>{"site.name", "site.zones.B", "site.inputs.IN3", "site.outlets.1"}));
    EXPECT_EQ(core::lint::message(findings.back(), text::German),
              "Steckdose 2 wird von einer Quelle geschaltet, hat aber in den Angaben zur Anlage keine Bezeichnung.");

    model.site.name = "Haus Müller";
    model.site.zoneLabel[core::ZoneB] = "Küche";
    model.site.inputLabel[2] = "TV";
    model.site.outletLabel[1] = "Leinwand";
    EXPECT_EQ(siteKeysOf(core::lint::check(model)), std::vector<std::string>{});
}

} // namespace site_text_test
