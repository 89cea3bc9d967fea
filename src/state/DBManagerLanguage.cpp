// DBManager languages: which language to use, and the texts of that language from "Configs/Language".
#include "state/DBManager.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/FontLibrary.h"
#include "state/DBManagerReading.h"
#include "state/GameDataUtils.h"

#include <algorithm>
#include <iterator>

using nlohmann::json;

namespace {

// Settles on a language code, then loads that language's column of the text table. Both
// ChooseLanguageFirst overloads only set GameDataUtils::CurrentLanguage; LoadlanguageInfor reads
// that code, so it has to run after them. Loadinfor turns the rows into an ID-to-text map, which
// is published together with the stored preference and the font hint once the entire table has
// been read. A failed load therefore leaves the earlier texts, preference and hint in place.
constexpr const char* kLanguageTable = "Configs/Language";
constexpr const char* kLanguagePref = "mLanguage";

// Kanji and hanzi share characters but not glyph forms: the fonts draw them as the language reads them.
std::string FontHintOf(const std::string& code) {
    if (code == "JP") return "ja";
    if (code == "KR") return "ko";
    if (code == "CN") return "zh";
    return code == "AR" ? "ar" : "";
}

}  // namespace

bool DBManager::IsLanguageCode(std::string_view code) {
    // The match is exact and case-sensitive: "JP" passes, "jp" does not. Comparing against a
    // string_view compares characters rather than the pointers in the array.
    static const char* const kCodes[] = {"AR", "CN", "NED", "FR", "DE", "JP", "KR", "RU", "EN"};
    return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

std::string DBManager::LanguageCode(SystemLanguage _lang) {
    switch (_lang) {
        case SystemLanguage::Arabic: return "AR";
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional: return "CN";
        case SystemLanguage::Dutch: return "NED";
        case SystemLanguage::French: return "FR";
        case SystemLanguage::German: return "DE";
        case SystemLanguage::Japanese: return "JP";
        case SystemLanguage::Korean: return "KR";
        case SystemLanguage::Russian: return "RU";
        // Every system language without a case of its own falls back to English here, so the
        // result is always one of the codes IsLanguageCode accepts.
        default: return "EN";
    }
}

void DBManager::ChooseLanguageFirst() {
    std::string stored = engine::PlayerPrefs::GetString(kLanguagePref);
    // A first start is always Chinese, whatever the device says.
    if (stored.empty()) {
        ChooseLanguageFirst(SystemLanguage::Chinese);
        return;
    }
    // A code the game has no texts for would blank every text: such a store starts as a first start.
    if (!IsLanguageCode(stored)) {
        std::string shown = stored.size() > 20 ? stored.substr(0, 20) + "..." : stored;
        ChooseLanguageFirst(SystemLanguage::Chinese);
        engine::Log::Warning("the stored language \"" + shown + "\" is not one of " + kLanguageCodeList + "; " +
                             GameDataUtils::CurrentLanguage + " is used instead");
        return;
    }
    GameDataUtils::CurrentLanguage = stored;
}

void DBManager::ChooseLanguageFirst(SystemLanguage _lang) { GameDataUtils::CurrentLanguage = LanguageCode(_lang); }

bool DBManager::LoadlanguageInfor() {
    std::string error;
    auto table = DeserializeObjectJsonObject(kLanguageTable, &error);
    if (!table) return Fail(error);
    auto rows = table->find("unti");
    if (rows == table->end()) return Fail(std::string("table ") + kLanguageTable + ": member \"unti\" is missing");
    if (!rows->is_array())
        return Fail(std::string("table ") + kLanguageTable + ": member \"unti\" is " + dbreading::TypeName(*rows) +
                    ", not a JSON array");
    auto texts = Loadinfor(*rows, &error);
    if (!texts) return Fail(error);
    GameDataUtils::_languageInfor.UnitStr = std::move(texts);
    // Storing comes after the last step that can fail, so a code whose texts did not load is not
    // remembered for the next start.
    engine::PlayerPrefs::SetString(kLanguagePref, GameDataUtils::CurrentLanguage);
    engine::FontLibrary::Get().SetLanguageHint(FontHintOf(GameDataUtils::CurrentLanguage));
    return true;
}

SharedDict<std::string, std::string> DBManager::Loadinfor(const json& jarr, std::string* error) {
    auto dict = MakeSharedDict<std::string, std::string>();
    const std::string& language = GameDataUtils::CurrentLanguage;
    if (!jarr.is_array()) {
        if (error) *error = std::string("table ") + kLanguageTable + ": the rows are " + dbreading::TypeName(jarr) + ", not a JSON array";
        return nullptr;
    }
    try {
        for (std::size_t i = 0; i < jarr.size(); ++i) {
            dbreading::RowReader row(kLanguageTable, i, jarr[i]);
            std::string id = row.Text("ID");
            if (dict->count(id)) {
                engine::Log::Error("数据表存在相同ID ------- " + id);
                continue;
            }
            // Every language's cell is a text, whichever language is loaded now.
            for (auto it = jarr[i].begin(); it != jarr[i].end(); ++it)
                if (IsLanguageCode(it.key())) (void)row.Text(it.key());
            // No text for this language (or a code without a column) shows as the empty string.
            dict->emplace(std::move(id), row.OptionalText(language).value_or(std::string()));
        }
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return dict;
}
