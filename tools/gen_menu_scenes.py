#!/usr/bin/env python3
"""Generates the menu scenes: data/scenes/StartScene.json (the main menu with its start-up
view), EndOfGameScene.json (the end of the campaign), GuideScene.json (the guide's pages) and the scenes of the modes that have no
screen of their own yet (CampaignScene, SagaScene, EndlessUndeadScene, TournamentScene), which
show their name and a way back to the main menu.

Every menu is a screen-space canvas laid out for 1280 x 720 in front of the scene's camera; the
menu's component sits on a root object named "Menu", which the buttons call. Labels carry their
translation term, so they follow the display language.

Run from the repository root:  python3 tools/gen_menu_scenes.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gen_battle_data import write  # noqa: E402
from gen_game_scene import button, image, label, node, panel, rect, term_label  # noqa: E402

SCENES = os.path.join(os.path.dirname(__file__), "..", "data", "scenes")
GOLD = [0.95, 0.8, 0.35, 1]
BACKDROP = [0.1, 0.12, 0.18, 1]


def scene(name, canvas_children, menu_components):
    return {"name": name, "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5}]},
        node("Canvas", [
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "Main Camera", "planeDistance": 5},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
             "matchWidthOrHeight": 0.5},
            {"type": "GraphicRaycaster"},
        ], canvas_children),
        node("Menu", menu_components),
        node("EventSystem", [{"type": "EventSystem"}]),
    ]}


def menu_button(name, term, pos, size, method, font=28, children=()):
    return button(name, pos, size, (0.5, 0.5), method, target="Menu",
                  children=[term_label("Text", term, size=(size[0] - 20, size[1] - 10), font=font)] + list(children))


def back_button(method="BackButton"):
    return button("BackButton", (20, -16), (160, 56), (0, 1), method, target="Menu",
                  children=[term_label("Text", "Back", size=(150, 50), font=28)])


def shipped_languages():
    """The display languages the game has texts for (a <Name>.json beside the list), alphabetical."""
    i18n = os.path.join(os.path.dirname(__file__), "..", "data", "i18n")
    with open(os.path.join(i18n, "languages.json")) as f:
        listed = json.load(f)["languages"]
    return sorted(name for name in listed if os.path.isfile(os.path.join(i18n, name + ".json")))


# The languages the game has texts for, each with a card in the language panel.
SHIPPED_LANGUAGES = shipped_languages()


def logo():
    # The title picture comes in variants: the English one, a Chinese one and the one of every
    # other language (the title on a gold banner).
    path = "Canvas/MainView/Logo"
    return node("Logo", [rect((0, -60), (900, 110), (0.5, 1)),
                         {"type": "SwitchLanguage", "english": f"{path}/English", "chinese": f"{path}/Chinese",
                          "alternate": f"{path}/Alternate"}], [
        label("English", "SIEGELINE", size=(900, 110), font=84, style="Bold", color=GOLD),
        label("Chinese", "攻城线", size=(900, 110), font=84, style="Bold", color=GOLD),
        node("Alternate", [rect((0, 0), (640, 110)), image("Square", GOLD, raycast=False)], [
            label("Text", "SIEGELINE", size=(620, 100), font=76, style="Bold", color=BACKDROP)]),
    ])


def language_panel():
    path = "Canvas/LanguagePanel"
    cards = []
    for i, language in enumerate(SHIPPED_LANGUAGES):
        y = 80 - i * 80
        name = language.replace(" ", "").replace("(", "").replace(")", "")
        cards.append(node(name, [rect((0, y), (360, 64)), image("ButtonFrame"), {"type": "Button"},
                                 {"type": "LanguageCard", "languageIdentifier": language,
                                  "selectedImage": f"{path}/Cards/{name}/Check"}], [
            label("Name", language, (20, 0), (260, 56), font=28),
            node("Check", [rect((-150, 0), (36, 36)), image("Check", raycast=False)], active=False),
        ]))
    return panel("LanguagePanel", size=(480, 400), active=False, color=[0.2, 0.2, 0.27, 1],
                 extra=[{"type": "SelectLanguage", "content": f"{path}/Cards"}], children=[
        term_label("Title", "Language", (0, -20), (440, 50), (0.5, 1), font=32, style="Bold"),
        node("Cards", [rect((0, -30), (400, 300))], cards),
    ])


def start_scene():
    main_view = node("MainView", [rect(stretch=True), image("Panel", BACKDROP, raycast=False)], [
        logo(),
        menu_button("LanguageButton", "Language", (540, 300), (170, 56), "LanguageButton", font=24),
        menu_button("PlayButton", "Play", (0, 150), (360, 76), "PlayButton", font=34),
        menu_button("SagaButton", "Saga", (0, 62), (360, 68), "SagaModeButton"),
        menu_button("EndlessUndeadButton", "EndlessUndead", (0, -18), (360, 68), "EndlessUndeadButton"),
        menu_button("TournamentButton", "Tournament", (0, -98), (360, 68), "TournamentButton"),
        menu_button("StoreButton", "Store", (-390, -230), (170, 60), "StoreButton", font=24),
        menu_button("PurchaseButton", "Purchase", (-200, -230), (170, 60), "PurchaseButton", font=24, children=[
            node("RedDot", [rect((-6, -6), (22, 22), (1, 1)), image("Circle", [0.9, 0.15, 0.15, 1], raycast=False)])]),
        menu_button("SkinButton", "Skins", (-10, -230), (170, 60), "SkinButton", font=24),
        menu_button("AchievementsButton", "Achievements", (200, -230), (190, 60), "AchievementsButton", font=24),
        menu_button("GuideButton", "Guide", (390, -230), (150, 60), "GuideButton", font=24),
    ])
    # The start-up view covers the menu while the bar counts; its "transtion" state is the
    # reveal, after which the menu hides the view.
    loading_view = node("LoadingView", [
        rect(stretch=True), image("Panel", [0.05, 0.06, 0.09, 1]),
        {"type": "Animator", "controller": {"defaultState": "Idle", "states": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "transtion", "length": 0.6, "actions": [{"time": 0.3, "deactivate": "Bar"}]}]}},
    ], [
        label("Title", "SIEGELINE", (0, 60), (900, 110), font=84, style="Bold", color=GOLD),
        node("Bar", [rect((0, -80), (640, 28)), image("ButtonFrame", raycast=False)], [
            node("Fill", [rect(stretch=True), image("Square", [0.35, 0.75, 0.35, 1], raycast=False,
                                                    imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
        ]),
        label("ProgressText", "0%", (0, -130), (300, 50), font=28),
        term_label("LoadingText", "Loading", (0, -180), (400, 40), font=22),
    ], active=False)
    return scene("StartScene", [main_view, language_panel(), loading_view], [{
        "languagePanel": "Canvas/LanguagePanel",
        "type": "MainMenu", "LoadingView": "Canvas/LoadingView", "MainView": "Canvas/MainView",
        "FillImage": "Canvas/LoadingView/Bar/Fill", "ProgressText": "Canvas/LoadingView/ProgressText",
        "redDot": "Canvas/MainView/PurchaseButton/RedDot"}])


def end_of_game_scene():
    return scene("EndOfGameScene", [
        node("Background", [rect(stretch=True), image("Panel", BACKDROP, raycast=False)]),
        term_label("Title", "CampaignComplete", (0, -80), (1000, 90), (0.5, 1), font=56, style="Bold", color=GOLD),
        term_label("TimeLabel", "TimeToFinish", (-150, 60), (260, 50), font=30, align="MiddleRight"),
        label("TimeToFinish", "00:00", (110, 60), (240, 50), font=34, style="Bold", align="MiddleLeft"),
        term_label("DifficultyLabel", "Difficulty", (-150, 0), (260, 50), font=30, align="MiddleRight"),
        label("Difficulty", "", (110, 0), (240, 50), font=34, style="Bold", align="MiddleLeft"),
        menu_button("BackToMapButton", "BackToMap", (-180, -160), (320, 70), "BackToMap"),
        menu_button("MainMenuButton", "MainMenu", (180, -160), (320, 70), "BackToMainMenu"),
    ], [{"type": "EndOfGameMenu", "timeToFinish": "Canvas/TimeToFinish", "difficlty": "Canvas/Difficulty"}])


GUIDE_PAGES = [("Guide_Economy", "Guide_Economy_Text"), ("Guide_Army", "Guide_Army_Text"),
               ("Guide_Commands", "Guide_Commands_Text")]
PAGE_W, PAGE_H, PAGE_GAP = 1000, 440, 280  # a page and its gap fill the 1280 wide canvas


def guide_scene():
    # One help panel (tagged "Panel"): a horizontal paged view of the entries, one per page,
    # with previous and next buttons, and a hint that hides itself after a few seconds.
    pages = [node(f"Page{i}", [rect((i * (PAGE_W + PAGE_GAP), 0), (PAGE_W, PAGE_H)), image("Panel", raycast=False)], [
        term_label("Heading", title, (0, -30), (PAGE_W - 80, 60), (0.5, 1), font=40, style="Bold", color=GOLD),
        term_label("Text", body, (0, -30), (PAGE_W - 120, 280), font=28),
        label("Number", f"{i + 1} / {len(GUIDE_PAGES)}", (0, 24), (200, 40), (0.5, 0), font=22),
    ]) for i, (title, body) in enumerate(GUIDE_PAGES)]
    view = "Canvas/GuidePanel/Pages"
    panel_node = node("GuidePanel", [rect(stretch=True)], [
        node("Pages", [rect((0, -20), (PAGE_W, PAGE_H)), image("Square", [0, 0, 0, 0]),
                       {"type": "ScrollPageTool", "scrollTransformRect": f"{view}/Content", "baseRect": view,
                        "spacing": PAGE_GAP, "durationFrame": 12, "curve": "EaseInOut", "mAxis": "Horizontal",
                        "pageLastButton": "Canvas/GuidePanel/PreviousButton",
                        "pageNextButton": "Canvas/GuidePanel/NextButton"}], [
            node("Content", [rect((0, 0), (PAGE_W, PAGE_H))], pages)]),
        button("PreviousButton", (40, 0), (90, 90), (0, 0.5), children=[label("Text", "<", size=(80, 80), font=48)]),
        button("NextButton", (-40, 0), (90, 90), (1, 0.5), children=[label("Text", ">", size=(80, 80), font=48)]),
        node("Hint", [rect((0, 40), (640, 44), (0.5, 0)), image("Panel", [0, 0, 0, 0.6], raycast=False),
                      {"type": "SetInActiveAfterTime", "secondsToWait": 4}], [
            term_label("Text", "Guide_Hint", size=(620, 40), font=22)]),
    ])
    panel_node["tag"] = "Panel"
    return scene("GuideScene", [
        node("Background", [rect(stretch=True), image("Panel", BACKDROP, raycast=False)]),
        term_label("Title", "Guide", (0, -20), (600, 70), (0.5, 1), font=48, style="Bold", color=GOLD),
        panel_node,
        back_button(),
    ], [{"type": "GuideMenu", "defaultPanel": "Canvas/GuidePanel"}])


def placeholder_scene(name, term):
    return scene(name, [
        node("Background", [rect(stretch=True), image("Panel", BACKDROP, raycast=False)]),
        term_label("Title", term, (0, 40), (900, 90), font=56, style="Bold", color=GOLD),
        term_label("Note", "ComingSoon", (0, -40), (900, 50), font=30),
        back_button(),
    ], [{"type": "BackToMainMenu"}])


def main():
    write(os.path.join(SCENES, "StartScene.json"), start_scene())
    write(os.path.join(SCENES, "EndOfGameScene.json"), end_of_game_scene())
    write(os.path.join(SCENES, "GuideScene.json"), guide_scene())
    for name, term in [("CampaignScene", "Play"), ("SagaScene", "Saga"), ("EndlessUndeadScene", "EndlessUndead"),
                       ("TournamentScene", "Tournament")]:
        write(os.path.join(SCENES, name + ".json"), placeholder_scene(name, term))


if __name__ == "__main__":
    main()
