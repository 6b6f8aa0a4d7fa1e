// The menus' fixed texts and pictures in each language, and the labels whose font follows the language.
#pragma once

#include <array>

#include "model/language.h"

namespace tapmoor {

// Ties one widget of the scene to what it shows in each language. The same shape serves two
// tables: for a label the versions are the words themselves, for an image they are names of
// sprites. The versions stand in the order English, Polish, Russian, as in stickerText with
// "Stickers", "Naklejki" and "наклейки", and nothing but that position tells the languages apart,
// so a swapped pair would compile and show the wrong language.
struct Translation {
    // The widget's name in the scene, used as a key, so it has to match letter for letter,
    // including capitals and unusual spellings such as soundTextLangauge. A view doesn't own its
    // characters; the string literals in the tables below last for the whole run, which a name
    // built at run time would not do.
    std::string_view widget;
    /// A label's texts, or the names of an image's sprites.
    Text versions;
};

// Only texts that stay the same during play belong here; lines that change with the game's state,
// such as textTask or vandrelShardsText, are written by their own classes from their own tables.
// Numbers in the wording, such as the 40% chance of a revival or the 10% taken off a boss's HP,
// are plain text and don't follow the game's values. The line breaks are part of the layout and
// differ between languages. A label added here also needs an entry in kLabelsInLanguageFont if its
// font is to follow the language.
inline constexpr auto kTranslatedLabels = std::to_array<Translation>({
    {"hallText", {"How to be in Hall Of Glory?", "Jak sie znalezc w sali chwaly?", "Как быть в Зале Славы?"}},
    {"tutorialHall",
     {"1. Go to Tapmoor Fanpage \n \n2. Like the fanpage and write a propostion, what will you add to game? \n \n3. Write to fanpage I DID and I will add you to Hall Of Glory",
      "1. Otworz Fanpage Tapmoor\n \n2. Polub fanpage i napisz propozycje, co dodalbys do gry? \n \n3. Napisz na fanpage ZROBILEM i dodam cie do Sali Chwaly!",
      "1.Перейдите на фан-страницу Tapmoor \n \n2. Нравится фан-страница и напишите идею, что вы добавите в игру? \n \n3. Напишите на фан - страницу Я СДЕЛАЛ, и я добавлю вас в Зал Славы"}},
    {"hallOfGloryText", {"Hall Of Glory", "Sala Chwaly", "зал славы"}},
    {"howToGet", {"How to be in Hall Of Glory?", "Jak znalezc sie w Sali Chwaly?", "как быть в зале славы?"}},
    {"checkClickerText", {"Rest...", "Odpocznij...", "остаток..."}},
    {"textSkirmPass", {"SKIRM PASS", "KARNET BITKARSKI", "SKIRM PASS"}},
    {"stickerText", {"Stickers", "Naklejki", "наклейки"}},
    {"otworzAlbum", {"Open album", "Otworz album", "открытый альбом"}},
    {"updateText1", {"News", "Nowosci", "Новости"}},
    {"updateText2",
     {"*Added Country Ranking of Clicks\n\nAdded Creator Code and One Time Code\n\n",
      "*Dodano Kod Tworcy i Kody jednorazowe \n \n*Dodano ranking klikniec wedlug kraju\n \n",
      "*добавлено Creator Code\n\nдобавлен страновой рейтинг кликов\n \n "}},
    {"odlamekText", {"Shards", "Odlamki", "осколки"}},
    {"cardTextDrop", {"Choose one card to open", "Wybierz jedna karte", "Выберите одну открытку"}},
    {"backgroundText", {"Background", "Tło", "Фон"}},
    {"avatarText", {"Avatar", "Awatar", "аватар"}},
    {"highscoreAds", {"Watched ADs", "Obejrzane reklamy", "Объявление смотрел"}},
    {"highscoreAllClicks", {"Clicks", "Ilosc klikniec", "все клики"}},
    {"highscoreYourScoreADS", {"Your score", "Twoj wynik", "твой счет"}},
    {"highscoreYourScoreAllClicks", {"Your score", "Twoj wynik", "твой счет"}},
    {"selectSkin", {"Select one skin", "Wybierz jeden skin", "выберите один скин"}},
    {"soundTextLangauge", {"Sound", "Dzwiek", "звук"}},
    {"legendaryCaseDropText",
     {"Legendary Case drop from Duels also you can get by watch AD",
      "Legendarna Skrzynka dropi z Pojedynkow lecz mozesz ja dostac ogladajac reklame",
      "Legendary Case выпадает из дуэлей или вы можете купить его в магазине за драгоценные камни"}},
    {"textinfo2",
     {"Chromatic Box you can drop from VIP Pass or you can buy it in the Shop",
      "Chromatic Box mozesz zdobyc z VIP Passa lub kupic go w Sklepie za gemy",
      "Chromatic Box Вы можете отказаться от VIP Pass или купить его в магазине за драгоценные камни"}},
    {"vandrelTextSkirmers",
     {"Skirmer have 40% chance to be revive when will be have 0 HP",
      "Bitkarz ma 40% szans na wskrzeszenie kiedy bedzie mial 0 HP",
      "Skirmer с вероятностью 40 % возродиться, когда будет 0 HP"}},
    {"omiraTextSkirmers",
     {"You have 10% chance to attack second time in a row", "Masz 10% szans na zaatakowanie dwa razy z rzedu",
      "У вас есть 10% шанс атаковать второй раз подряд"}},
    {"fennickTextSkirmers", {"HP Boss is decrease for 10%", "Zmniejsza HP Robota o 10%!", "HP Boss снижается на 10%"}},
    {"skirmersChoose", {"Choose skirmer", "Wybierz bitkarza", "выбрать skirmer"}},
    {"supportChoose", {"Choose support", "Wybierz pomocnika", "выбрать support"}},
    {"ClicksShardText", {"Clicks", "Klikniecia", "щелчки"}},
    {"UpgradesShardText", {"Upgrades", "Ulepszenia", "обновления"}},
    {"SkirmersShardText", {"Skirmers", "Bitkarze", "Skirmers"}},
    {"timeSpentSettingsText", {"Time spent", "Czas", "время"}},
    {"volumeSettingsText", {"Music", "Muzyka", "Музыка"}},
    {"clicksText", {"Clicks", "Klikniecia", "щелчки"}},
    {"settingsText", {"Settings", "Ustawienia", "настройки"}},
});

// Only upgradesButton, duelsButton and shopButton name a sprite for Russian; the other entries
// give two versions and leave the third at its default. Sprite names are keys too, so spellings
// such as batlePassENG or suppotPL can't be changed here alone. Widgets that share a picture still
// need an entry each, as gotSticker to gotSticker8 do. The table settles which picture a widget
// has, not whether it is seen: TaskCard switches zadanieNotify on and off by itself.
inline constexpr auto kTranslatedPictures = std::to_array<Translation>({
    {"upgradesButton", {"englishUpgrades", "polskiUpgrades", "russiaUpgrades"}},
    {"skirmersButton", {"englishSkirmers", "polskiSkirmers"}},
    {"duelsButton", {"englishDuels", "polskiDuels", "russiaDuels"}},
    {"shopButton", {"shopENG", "shopPL", "russiaShop"}},
    {"rateGame", {"rateEnglish", "ratePolish"}},
    {"zadanieNotify", {"zadanieNotifyENG", "zadanieNotifyPL"}},
    {"changeTaskImage", {"changeTaskENG", "changeTaskPL"}},
    {"rainbowImage", {"rainbowENG", "rainbowPL"}},
    {"salaChwaly", {"salaChwalyENG", "salaChwalyPL"}},
    {"codeImage", {"codeEng", "codePL"}},
    {"freeKarnet", {"freeKarnetENG", "freeKarnetPL"}},
    {"vipKarnet", {"vipKarnetENG", "vipKarnetPL"}},
    {"battlePass", {"batlePassENG", "battlerPassPL"}},
    {"fennickImg", {"fennickENG", "fennickPL"}},
    {"skirmerMythic8", {"skirmerMythicENG", "skirmerMythicPL"}},
    {"gotSticker", {"gotStickerENG", "gotStickerPL"}},
    {"gotSticker2", {"gotStickerENG", "gotStickerPL"}},
    {"gotSticker3", {"gotStickerENG", "gotStickerPL"}},
    {"gotSticker4", {"gotStickerENG", "gotStickerPL"}},
    {"gotSticker5", {"gotStickerENG", "gotStickerPL"}},
    {"gotSticker6", {"gotStickerENG", "gotStickerPL"}},
    {"gotSticker7", {"gotStickerENG", "gotStickerPL"}},
    {"gotSticker8", {"gotStickerENG", "gotStickerPL"}},
    {"nieWybrano", {"notSelectedENG", "notSelectedPL"}},
    {"nextButton2", {"nextButtonENG", "nextButtonPL"}},
    {"nextButton", {"nextButtonENG", "nextButtonPL"}},
    {"backgroundNickname", {"usernameENG", "usernamePL"}},
    {"usernameBackground", {"usernameENG", "usernamePL"}},
    {"chooseSkin", {"chooseENG", "choosePL"}},
    {"buttonSelectedSkirmer", {"selectENG", "selectPL"}},
    {"laboratoriumImage", {"laboratoriumImageENG", "laboraoriumImagePL"}},
    {"laboratorium", {"laboratoriumENG", "laboratoriumPL"}},
    {"shardButton", {"shardButtonENG", "shardButtonPL"}},
    {"reviveImage", {"reviveENG", "revivePL"}},
    {"reviveBackImage", {"reviveBackENG", "reviveBackPL"}},
    {"supportImage", {"supportENG", "suppotPL"}},
});

// Holds each label of kTranslatedLabels, and beyond those the labels whose text is set elsewhere,
// such as textTask by TaskCard and the three shard texts by ShardStatus. The order carries no
// language or other meaning, unlike the versions in the tables above. The element type is deduced
// as const char* from the literals, and the deduction needs all entries to have one type, so a
// std::string_view among them would not compile. The length is deduced as well, so a new name
// needs no count changed.
inline constexpr std::array kLabelsInLanguageFont{
    "updateText1", "updateText2", "stickerText", "otworzAlbum", "checkClickerText", "textSkirmPass", "hallText",
    "tutorialHall", "hallOfGloryText", "howToGet", "odlamekText", "cardTextDrop", "backgroundText", "avatarText",
    "selectSkin", "soundTextLangauge", "legendaryCaseDropText", "vandrelTextSkirmers", "omiraTextSkirmers",
    "fennickTextSkirmers", "skirmersChoose", "supportChoose", "ClicksShardText", "UpgradesShardText",
    "SkirmersShardText", "timeSpentSettingsText", "volumeSettingsText", "clicksText", "badgesText", "settingsText",
    "vandrelShardsText", "omiraShardsText", "fennickShardsText", "textinfo2",
    // The ranking, the reveals and the notices
    "clicksByCountry", "otherText", "highscoreAds", "highscoreYourScoreADS", "highscoreAllClicks",
    "highscoreYourScoreAllClicks", "percentText", "youWonCard", "youWonCard2", "infoText_Text", "textTask",
    "affilateNumber", "notifyText", "offlineInfoText", "offlineTime.getOfflineText"};

}  // namespace tapmoor
