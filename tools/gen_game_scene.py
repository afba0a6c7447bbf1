#!/usr/bin/env python3
"""Generates the battle scene, data/scenes/GameScene.json.

The field runs between two screen edges 52 units apart (their inner sides at -25 and +25);
the level script puts the statues 7 units inside the edges and the walls 1.7 units inside
them. The camera looks at the field band from y -1.6 with an orthographic size of 3.2.
The HUD is a screen-space canvas laid out for 1280 x 720; every object the match controller
and the HUD controller refer to is named here, and the add-unit button's icon holds one
child per unit type, named after it.

Run from the repository root:  python3 tools/gen_game_scene.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gen_battle_data import write  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "scenes", "GameScene.json")

EDGE_X = 26          # edge object centres; their 2-unit boxes leave a 50-unit field
EDGE_SIZE = [2, 12]
FIELD_MID_Y = -3.527  # middle of the field band
CAMERA_Y = -1.6
CAMERA_SIZE = 3.2

WHITE = [1, 1, 1, 1]
DARK = [0.12, 0.12, 0.15, 0.85]


# ---- UI helpers -------------------------------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, stretch=False):
    if stretch:
        # The position is given too: a rectangle without one keeps its Transform where it is.
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(sprite="ButtonFrame", color=None, raycast=True, **extra):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value="", size=24, align="MiddleCenter", color=None, style=None):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False}
    if color:
        c["color"] = color
    if style:
        c["fontStyle"] = style
    return c


def node(name, components, children=(), active=None):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = list(children)
    if active is not None:
        n["active"] = active
    return n


def label(name, value, pos=(0, 0), size=(100, 30), anchor=(0.5, 0.5), font=22, align="MiddleCenter", **kw):
    return node(name, [rect(pos, size, anchor), text(value, font, align, **kw)])


def calls(event, target, *methods):
    return {event: [{"method": m} for m in methods], event + "Targets": [target] * len(methods)}


def button(name, pos, size, anchor, method=None, target="HUD", sprite="ButtonFrame", children=(), active=None,
           color=None, extra=()):
    b = {"type": "Button"}
    if method:
        b.update(calls("onClick", target, method))
    return node(name, [rect(pos, size, anchor), image(sprite, color), b] + list(extra), children, active)


def panel(name, pos=(0, 0), size=(640, 400), anchor=(0.5, 0.5), children=(), active=None, color=DARK, extra=()):
    return node(name, [rect(pos, size, anchor), image("Panel", color)] + list(extra), children, active)


def term_label(name, term, pos=(0, 0), size=(100, 30), anchor=(0.5, 0.5), font=22, align="MiddleCenter", **kw):
    """A label showing a translation term in the current language (English text as stored)."""
    n = label(name, term, pos, size, anchor, font, align, **kw)
    n["components"].append({"type": "Localize", "term": term})
    return n


def switch(name, term, pos, method):
    """One of the pause menu's sound switches: a box with a check mark and its label."""
    path = f"HUD/PauseMenu/{name}"
    return node(name, [rect(pos, (300, 56)), image("Square", [0, 0, 0, 0]),
                       dict({"type": "Toggle", "isOn": True, "graphic": f"{path}/Box/Checkmark"},
                            **calls("onValueChanged", "HUD/PauseMenu", method))], [
        node("Box", [rect((-120, 0), (48, 48)), image("ButtonFrame", raycast=False)], [
            node("Checkmark", [rect((0, 0), (32, 32)), image("Square", [0.4, 0.9, 0.4, 1], raycast=False)])]),
        term_label("Label", term, (30, 0), (220, 48), font=24, align="MiddleLeft"),
    ])


def pause_menu():
    # Hidden until the pause button or Escape shows it; its component holds the game at time
    # scale 0 while it is shown. The mode's buttons sit in one holder per mode.
    def mode_menu(name, buttons, active=True):
        return node(name, [rect((0, -120), (440, 70))], [
            button(b, (x, 0), (200, 60), (0.5, 0.5), method, target="GameController",
                   children=[term_label("Text", b.replace("Button", ""), size=(190, 50), font=24)])
            for b, method, x in buttons], active=active)
    return panel("PauseMenu", size=(480, 440), active=False, extra=[{
        "type": "PauseMenu", "toggleMusic": "HUD/PauseMenu/MusicToggle", "toggleSound": "HUD/PauseMenu/EffectsToggle",
        "campaignMenu": "HUD/PauseMenu/CampaignMenu", "tournamentMenu": "HUD/PauseMenu/TournamentMenu",
        "endlessUndeadMenu": "HUD/PauseMenu/EndlessUndeadMenu", "areyouSure": "HUD/PauseMenu/AreYouSure"}], children=[
        term_label("Title", "Paused", (0, -30), (420, 50), (0.5, 1), font=32, style="Bold"),
        button("ResumeButton", (0, 100), (260, 60), (0.5, 0.5), "TogglePauseMenu",
               children=[term_label("Text", "Resume", size=(240, 50), font=26)]),
        switch("MusicToggle", "Music", (0, 30), "MusicToggle"),
        switch("EffectsToggle", "Effects", (0, -30), "SoundToggle"),
        mode_menu("CampaignMenu", [("RestartButton", "Restart", -105), ("QuitButton", "Quit", 105)]),
        mode_menu("TournamentMenu", [("QuitButton", "Quit", 0)], active=False),
        mode_menu("EndlessUndeadMenu", [("SaveAndQuitButton", "SaveAndQuitForEndlessUndead", -105),
                                        ("QuitButton", "Quit", 105)], active=False),
        panel("AreYouSure", size=(400, 200), active=False, children=[
            term_label("Text", "AreYouSure", size=(360, 120), font=26)]),
    ])


def one_shot_animator(*states, default=None):
    c = {"states": list(states)}
    if default:
        c["defaultState"] = default
    return c


# ---- HUD --------------------------------------------------------------------------------------

def enemy_pointer():
    # A marker at the screen edge toward the nearest enemy while it is out of view.
    def marker(name, anchor, arrow, arrow_x, text_x):
        return node(name, [rect((-12 if anchor[0] else 12, 20), (170, 56), anchor), image("Panel", DARK, raycast=False)], [
            node("Arrow", [rect((arrow_x, 0), (36, 44)), image(arrow, raycast=False)]),
            node("Text", [rect((text_x, 0), (110, 44)), text("Enemy", 24, style="Bold"),
                          {"type": "Localize", "term": "hud_enemy"}]),
        ], active=False)
    return node("EnemyPointer", [rect(stretch=True),
                                 {"type": "EnemyPointer", "right": "HUD/EnemyPointer/Right",
                                  "left": "HUD/EnemyPointer/Left"}], [
        marker("Right", (1, 0.5), "PointerRight", 60, -22),
        marker("Left", (0, 0.5), "PointerLeft", -60, 22),
    ])


def readout(name, icon, value, x):
    # Gold and population: an icon, a number, and a shake when the player cannot afford.
    controller = {
        "defaultState": "Idle",
        "parameters": [{"name": "NotEnough", "type": "trigger"}],
        "states": [{"name": "Idle", "length": 1, "loop": True}, {"name": "NotEnough", "length": 0.5}],
        "transitions": [{"from": "Any", "to": "NotEnough", "trigger": "NotEnough", "toSelf": True},
                        {"from": "NotEnough", "to": "Idle", "exit": True}],
    }
    return node(name, [rect((x, -20), (170, 46), (0, 1)), image("Panel", DARK, raycast=False),
                       {"type": "Animator", "controller": controller}], [
        node("Icon", [rect((12, 0), (34, 34), (0, 0.5)), image(icon, raycast=False)]),
        node("Text", [rect((56, 0), (108, 40), (0, 0.5)), text(value, 26, "MiddleLeft", style="Bold")]),
    ])


BUILD_BUTTONS = [  # index order of the HUD controller
    ("MinerButton", "BuildMiner", "IconMiner", "150", "MINER"),
    ("SwordsmanButton", "BuildSwordsman", "IconSwordsman", "125", "SWORDSMAN"),
    ("ArcherButton", "BuildArcher", "IconArcher", "300", "ARCHER"),
    ("SpearmanButton", "BuildSpearman", "IconSpearman", "450", "SPEARMAN"),
    ("WizardButton", "BuildWizard", "IconWizard", "500", "WIZARD"),
    ("GiantButton", "BuildGiant", "IconGiant", "1000", "GIANT"),
    ("RuruzButton", "BuildRuruz", "IconRuruz", "350", "RURUZ"),
]


def queue_button(name, unit):
    path = f"HUD/BuildButtons/{name}"
    return {"type": "UnitQueueButton", "unitType": unit, "queueCount": f"{path}/QueueCount",
            "buildTimer": f"{path}/BuildTimer", "cancelButton": f"{path}/CancelButton", "cost": f"{path}/Cost"}


def build_button(i, name, method, icon, cost, unit):
    # The training fill lies under the icon and the cost; the queue count sits in the top right
    # corner and the cancel cross in the top left, clear of each other and of the neighbours.
    return button(name, (20 + i * 92, -78), (84, 84), (0, 1), method, extra=[queue_button(name, unit)], children=[
        node("BuildTimer", [rect(stretch=True),
                            image("Panel", [0, 0, 0, 0.55], raycast=False, imageType="Filled", fillMethod="Vertical",
                                  fillAmount=1)], active=False),
        node("Icon", [rect((0, 4), (40, 40)), image(icon, raycast=False)]),
        label("Cost", cost, (0, 6), (84, 22), (0.5, 0), font=18, color=[1, 0.85, 0.25, 1]),
        node("QueueCount", [rect((-5, -3), (30, 24), (1, 1)), text("0", 20, "MiddleRight", style="Bold")], active=False),
        button("CancelButton", (3, -3), (22, 22), (0, 1), "CancelButton", target=f"HUD/BuildButtons/{name}",
               sprite="IconCancel", active=False),
    ])


def command_toggle(name, method, icon, x, on):
    return node(name, [
        rect((x, -20), (72, 72), (1, 1)), image("ButtonFrame"),
        dict({"type": "Toggle", "isOn": on, "group": "HUD/Commands", "graphic": f"HUD/Commands/{name}/Checkmark"},
             **calls("onValueChanged", "HUD", method)),
    ], [
        node("Checkmark", [rect(stretch=True), image("Square", [1, 1, 1, 0.3], raycast=False)]),
        node("Icon", [rect((0, 0), (48, 48)), image(icon, raycast=False)]),
    ])


UNIT_ICONS = [("Miner", "IconMiner"), ("Swordsman", "IconSwordsman"), ("SwordsmanClub", "IconSwordsmanClub"),
              ("Archer", "IconArcher"), ("Spearman", "IconSpearman"), ("Wizard", "IconWizard"), ("Giant", "IconGiant")]


def level_objective_panel():
    # Saga battles show their objective with the animation "LevelObjective".
    p = panel("LevelObjectivePanel", (0, -200), (640, 80), (0.5, 1), active=False, children=[
        node("Text", [rect(stretch=True), text("", 24)])])
    p["components"].append({"type": "Animator", "controller": one_shot_animator(
        {"name": "Hidden", "length": 1, "loop": True}, {"name": "LevelObjective", "length": 3}, default="Hidden")})
    return p


def hud():
    refs = {
        "gold": "HUD/Gold/Text", "population": "HUD/Population/Text",
        "goldAnimator": "HUD/Gold", "populationAnimator": "HUD/Population",
        "unitBuildButtons": [f"HUD/BuildButtons/{b[0]}" for b in BUILD_BUTTONS],
        "attackButton": "HUD/Commands/AttackToggle", "defendButton": "HUD/Commands/DefendToggle",
        "garrisonButton": "HUD/Commands/GarrisonToggle",
        "startOfGameScroll": "HUD/StartOfGameScroll", "pauseMenu": "HUD/PauseMenu",
        "unitUnlockedMenu": "HUD/UnitUnlockedMenu", "winScreen": "HUD/WinScreen",
        "getMoreGoldScreen": "HUD/GetMoreGoldScreen", "addMoreUnitScreen": "HUD/AddMoreUnitScreen",
        "hudAddUnit": "HUD/AddUnitButton", "defeatScreen": "HUD/DefeatScreen",
        "deselectButton": "HUD/DeselectButton", "selectedUnit": "HUD/SelectedUnit", "inventoryHud": "HUD/Inventory",
        "swipeAnimation": "HUD/SwipeAnimation", "skipTutorialButton": "HUD/SkipTutorialButton",
        "personalityMessage": "HUD/PersonalityMessage", "restartButton": "HUD/RestartButton",
        "levelObjectiveText": "HUD/LevelObjectivePanel/Text", "levelObjectivePanel": "HUD/LevelObjectivePanel",
        "attackingAtSunsetPanel": "HUD/AttackingAtSunsetPanel", "attackingAtSunsetText": "HUD/AttackingAtSunsetPanel/Text",
    }
    refs.update({field: f"HUD/{name}" for name, field, *_ in CONTROL_PANELS})
    children = [control_panel(name, a, b, c) for name, _, a, b, c in CONTROL_PANELS] + [
        node("HudBoundary", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                              "anchoredPosition": [0, 0], "sizeDelta": [0, 170]}]),
        readout("Gold", "GoldIcon", "500", 20),
        readout("Population", "PopulationIcon", "0/50", 200),
        node("BuildButtons", [rect(stretch=True)], [build_button(i, *b) for i, b in enumerate(BUILD_BUTTONS)]),
        node("Commands", [rect((-110, 0), (260, 112), (1, 1)), {"type": "ToggleGroup", "allowSwitchOff": False}], [
            command_toggle("GarrisonToggle", "Garrison", "IconGarrison", -184, False),
            command_toggle("DefendToggle", "Defend", "IconDefend", -102, True),
            command_toggle("AttackToggle", "Attack", "IconAttack", -20, False),
        ]),
        button("PauseButton", (-20, -20), (64, 64), (1, 1), "TogglePauseMenu", children=[
            node("BarLeft", [rect((-10, 0), (12, 40)), image("PauseBar", raycast=False)]),
            node("BarRight", [rect((10, 0), (12, 40)), image("PauseBar", raycast=False)]),
        ]),
        node("Inventory", [rect((20, 20), (520, 84), (0, 0)),
                           {"type": "HudInventory", "inventoryPrefab": "HUD/Inventory/Content/InventoryButton",
                            "content": "HUD/Inventory/Content"}], [
            node("InventoryToggle", [rect((0, 0), (64, 64), (0, 0.5), pivot=(0, 0.5)), image("ButtonFrame"),
                                     {"type": "Toggle", "isOn": True}], [
                node("Icon", [rect((0, 0), (44, 44)), image("IconInventory", raycast=False)])]),
            node("Content", [rect((76, 0), (440, 84), (0, 0.5), pivot=(0, 0.5))], [
                node("InventoryButton", [rect((0, 0), (72, 72), (0, 0.5), pivot=(0, 0.5)), image("ButtonFrame"),
                                         {"type": "Button"},
                                         {"type": "InventoryCard",
                                          "activated": "HUD/Inventory/Content/InventoryButton/Activated",
                                          "cooldownImage": "HUD/Inventory/Content/InventoryButton/Cooldown"}], [
                    node("Icon", [rect((0, 4), (48, 48)), image("Panel", raycast=False)]),
                    # The spell cast from the button darkens it for the rest of its time.
                    node("Cooldown", [rect(stretch=True), image("Panel", [0, 0, 0, 0.55], raycast=False,
                                                                imageType="Filled", fillMethod="Radial360",
                                                                fillAmount=0)]),
                    label("Count", "0", (-4, 4), (30, 22), (1, 0), font=18, align="LowerRight"),
                    node("Activated", [rect(stretch=True), image("Panel", [1, 1, 1, 0.3], raycast=False)],
                         active=False),
                ]),
                # New item buttons go in before the last child.
                node("ShopButton", [rect((-4, 0), (64, 64), (1, 0.5), pivot=(1, 0.5)), image("ButtonFrame"),
                                    {"type": "Button"}], [
                    node("Icon", [rect((0, 0), (40, 40)), image("IconShop", raycast=False)])]),
            ]),
        ]),
        node("AddUnitButton", [rect((-20, 130), (96, 96), (1, 0)), image("ButtonFrame"), {"type": "Button"},
                               {"type": "HudAddUnit", "unitIcon": "HUD/AddUnitButton/UnitIcon",
                                "countText": "HUD/AddUnitButton/Count"}], [
            node("UnitIcon", [rect((0, 8), (60, 60))],
                 [node(n, [rect(stretch=True), image(s, raycast=False)]) for n, s in UNIT_ICONS]),
            label("Count", "X4", (0, 4), (90, 24), (0.5, 0), font=20, style="Bold"),
        ]),
        panel("TutorialMessage", (0, -190), (720, 90), (0.5, 1), children=[
            node("Text", [rect(stretch=True), text("", 24)])]),
        # The pointer arrow the tips aim at a button, drawn as coming from the middle of the
        # screen; its tip is the rectangle's pivot. It hides itself when it starts.
        node("TutorialArrowOrigin", [rect((0, 0), (0, 0))]),
        node("TutorialArrow", [rect((0, 0), (96, 48), pivot=(1, 0.5)), image("TutorialArrow", raycast=False),
                               {"type": "TutorialArrow", "originTransform": "HUD/TutorialArrowOrigin"}]),
        node("StartOfGameScroll", [rect(size=(720, 460)), image("Scroll"), {"type": "StartOfGameScroll"}], [
            label("Title", "", (0, -40), (660, 50), (0.5, 1), font=34, color=[0.2, 0.15, 0.1, 1], style="Bold"),
            label("Description", "", (0, 40), (640, 150), font=22, color=[0.2, 0.15, 0.1, 1]),
            label("ToWin", "", (0, -72), (640, 60), font=22, color=[0.35, 0.1, 0.1, 1]),
            button("StartButton", (0, 30), (220, 64), (0.5, 0), "Close", target="HUD/StartOfGameScroll",
                   children=[label("Text", "Battle", size=(200, 50), font=28, style="Bold")]),
        ]),
        pause_menu(),
        panel("WinScreen", children=[label("Title", "Victory", (0, -50), (600, 60), (0.5, 1), font=40, style="Bold")]),
        panel("DefeatScreen", extra=[{"type": "DefeatMenu", "description": "HUD/DefeatScreen/Tip"}], children=[
            term_label("Title", "Defeat", (0, -50), (600, 60), (0.5, 1), font=40, style="Bold"),
            label("Tip", "", (0, 10), (600, 120), font=22),
            button("RestartButton", (-140, 40), (240, 60), (0.5, 0), "Restart", target="GameController",
                   children=[term_label("Text", "Restart", size=(220, 50), font=26)]),
            button("QuitButton", (140, 40), (240, 60), (0.5, 0), "Quit", target="GameController",
                   children=[term_label("Text", "Quit", size=(220, 50), font=26)]),
        ]),
        panel("UnitUnlockedMenu", children=[label("Title", "", (0, -50), (600, 60), (0.5, 1), font=34)]),
        panel("GetMoreGoldScreen", size=(480, 300), children=[label("Text", "500", font=36, style="Bold")]),
        panel("AddMoreUnitScreen", size=(480, 300), children=[label("Text", "", font=28)]),
        button("DeselectButton", (20, -180), (72, 72), (0, 1), active=False),
        node("SelectedUnit", [rect((0, -100), (300, 40), (0.5, 1)), text("", 22)], active=False),
        node("SwipeAnimation", [rect((0, 0), (200, 80)), image("Panel", [1, 1, 1, 0.4], raycast=False),
                                {"type": "Animator", "controller": one_shot_animator(
                                    {"name": "Swipe", "length": 1.5, "loop": True})}], active=False),
        enemy_pointer(),
        button("SkipTutorialButton", (-20, 20), (200, 56), (1, 0), active=False,
               children=[label("Text", "Skip", size=(180, 44), font=24)]),
        panel("PersonalityMessage", (0, -200), (600, 80), (0.5, 1), active=False, children=[
            node("Text", [rect(stretch=True), text("", 22)])]),
        button("RestartButton", (-100, -20), (64, 64), (1, 1), active=False),
        level_objective_panel(),
        panel("AttackingAtSunsetPanel", (0, -200), (640, 80), (0.5, 1), active=False, children=[
            node("Text", [rect(stretch=True), text("", 24)])]),
        panel("EndlessUndeadCanNotSaveAndQuit", size=(520, 160), active=False, children=[
            node("Text", [rect(stretch=True), text("", 24)])]),
    ]
    return node("HUD", [
        {"type": "RectTransform"},
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 0.5},
        {"type": "GraphicRaycaster"},
        dict({"type": "HudController"}, **refs),
    ], children)


# ---- player unit control ---------------------------------------------------------------------

# One panel per kind: (object name, HUD field, attack icon, block icon or None, cooldown fills).
CONTROL_PANELS = [
    ("SwordsmanControls", "swordsmanControls", "IconAttack", "IconDefend", False),
    ("MinerControls", "minerControls", "IconMiner", "IconAttack", False),
    ("SpearmanControls", "spearmanControls", "IconAttack", "IconDefend", False),
    ("ArcherControls", "archerControls", "IconArcher", None, False),
    ("WizardControls", "wizardControls", "IconAttack", "IconWizard", True),
    ("GiantControls", "giantControls", "IconAttack", None, False),
]
JOYSTICK_CENTRE = (190, 250)   # from the lower-left corner, clear of the inventory bar
ATTACK_CENTRE = (-250, 150)    # from the lower-right corner, clear of the add-unit button
BLOCK_CENTRE = (-410, 110)


def button_animator():
    # The button's Animation transition sets these triggers; "Pressed" means held.
    states = ["Normal", "Highlighted", "Pressed", "Disabled"]
    return {"defaultState": "Normal",
            "parameters": [{"name": n, "type": "trigger"} for n in states],
            "states": [{"name": n, "length": 1, "loop": True} for n in states],
            "transitions": [{"from": "Any", "to": n, "trigger": n} for n in states]}


def hold_button(name, centre, size, icon, cooldown):
    children = [node("Icon", [rect((0, 0), (size * 0.55, size * 0.55)), image(icon, raycast=False)])]
    if cooldown:
        children.append(node("Cooldown", [rect(stretch=True), image("Circle", [0, 0, 0, 0.55], raycast=False,
                                                                    imageType="Filled", fillMethod="Radial360",
                                                                    fillAmount=0)]))
    return node(name, [rect(centre, (size, size), (1, 0), pivot=(0.5, 0.5)), image("Circle", [1, 1, 1, 0.85]),
                       {"type": "Button", "transition": "Animation"},
                       {"type": "Animator", "controller": button_animator()}], children)


def control_panel(name, attack_icon, block_icon, cooldowns):
    path = f"HUD/{name}"
    fields = {"joystick": f"{path}/Knob", "attackButton": f"{path}/AttackButton"}
    children = [
        # The lower-left quarter is the joystick's: a touch there is no tap on the field.
        node("JoystickArea", [rect((0, 0), (640, 360), (0, 0), pivot=(0, 0)), image("Panel", [0, 0, 0, 0])]),
        node("JoystickBase", [rect(JOYSTICK_CENTRE, (180, 180), (0, 0), pivot=(0.5, 0.5)),
                              image("Circle", [1, 1, 1, 0.25], raycast=False)]),
        # The knob is the panel's child, so its rest point is away from the panel's centre.
        node("Knob", [rect(JOYSTICK_CENTRE, (80, 80), (0, 0), pivot=(0.5, 0.5)),
                      image("Circle", [1, 1, 1, 0.7], raycast=False)]),
        hold_button("AttackButton", ATTACK_CENTRE, 140, attack_icon, cooldowns),
    ]
    if cooldowns:
        fields["primaryCooldown"] = f"{path}/AttackButton/Cooldown"
    if block_icon:
        fields["blockButton"] = f"{path}/BlockButton"
        children.append(hold_button("BlockButton", BLOCK_CENTRE, 110, block_icon, cooldowns))
        if cooldowns:
            fields["sceondaryCooldown"] = f"{path}/BlockButton/Cooldown"
    kind = "Controls"
    if name == "ArcherControls":
        # Aimed by dragging: the follow button rides the camera with the arrow in flight.
        kind = "ArcherControls"
        fields.update({"arrowCam": f"{path}/ArrowCamButton", "predictionPointPrefab": "ArcherPrediction/Point",
                       "predictionBallCount": 10, "predictionPointsParent": "ArcherPrediction"})
        children.append(node("ArrowCamButton", [rect((-250, 330), (110, 110), (1, 0), pivot=(0.5, 0.5)),
                                                image("Circle", [1, 1, 1, 0.85]), {"type": "Button"},
                                                {"type": "EventTrigger",
                                                 "triggers": [{"eventID": "PointerDown", "method": "OnPointerDown"},
                                                              {"eventID": "PointerUp", "method": "OnPointerUp"}],
                                                 "triggersTargets": [path, path]}],
                             [node("Icon", [rect((0, 0), (60, 60)), image("IconArcher", raycast=False)])],
                             active=False))
    return node(name, [rect(stretch=True), dict({"type": kind}, **fields)], children, active=False)


def star(name, color):
    # Marks a side's selected unit; the player control places it above the unit.
    return {"name": name, "position": [0, 10, 0], "scale": [0.45, 0.45, 1], "active": False,
            "components": [{"type": "SpriteRenderer", "sprite": "Star", "color": color,
                            "sortingLayerName": "Effects"}]}


# ---- the scene ----------------------------------------------------------------------------------

def scene():
    controller_refs = {
        "hud": "HUD", "tutorialMessage": "HUD/TutorialMessage",
        "screenEdgeLeft": "ScreenEdgeLeft", "screenEdgeRight": "ScreenEdgeRight",
        "hudBoundary": "HUD/HudBoundary", "screenSpaceCanvas": "EffectsCanvas",
        "backgroundScrollRect": "BackgroundCanvas/ClickButton",
        "backgroundViewPort": "BackgroundCanvas/ClickButton/Viewport",
        "backgroundContent": "BackgroundCanvas/ClickButton/Viewport/Content",
        "endlessUndeadCanNotSaveAndQuit": "HUD/EndlessUndeadCanNotSaveAndQuit",
        "playerStar": "PlayerStar", "enemyStar": "EnemyStar",
    }
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, CAMERA_Y, -10], "components": [
            {"type": "Camera", "orthographicSize": CAMERA_SIZE, "backgroundColor": "#9cc8e8"},
            {"type": "AudioListener"}]},
        {"name": "GameController", "components": [
            {"type": "AudioSource", "clip": "BattleMusic", "loop": True, "playOnAwake": False, "volume": 0.6,
             "output": "Music"},
            {"type": "GamePool"},
            dict({"type": "GameController"}, **controller_refs)]},
        {"name": "UserInterface", "components": [{"type": "UserInterface",
                                                  "ClickButton": "BackgroundCanvas/ClickButton"}]},
        star("PlayerStar", [1, 0.85, 0.2, 1]),
        # The dotted flight of the player's arrow; the archer's panel copies the point.
        {"name": "ArcherPrediction", "active": False, "children": [
            {"name": "Point", "active": False, "scale": [0.12, 0.12, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "Circle", "color": [1, 1, 1, 0.8],
                             "sortingLayerName": "Effects"}]}]},
        star("EnemyStar", [0.9, 0.2, 0.2, 1]),
        {"name": "ScreenEdgeLeft", "position": [-EDGE_X, FIELD_MID_Y, 0],
         "components": [{"type": "BoxCollider2D", "size": EDGE_SIZE}]},
        {"name": "ScreenEdgeRight", "position": [EDGE_X, FIELD_MID_Y, 0],
         "components": [{"type": "BoxCollider2D", "size": EDGE_SIZE}]},
        {"name": "Scenery", "children": [
            {"name": "Sky", "position": [0, -2.2, 20], "scale": [70, 8, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "Sky", "sortingLayerName": "Background"}]},
            {"name": "Ground", "position": [0, -2.2, 19], "scale": [70, 3.2, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "Ground", "sortingLayerName": "Background",
                             "sortingOrder": 1}]},
        ]},
        # The shared stone chips off struck statues and a barricade falling apart: emitted on demand.
        {"name": "StoneParticles", "components": [
            {"type": "ParticleSystem", "sortingLayerName": "Stage", "sortingOrder": 560, "duration": 1, "loop": False,
             "startLifetime": [0.5, 0.9], "startSpeed": [1.5, 3.5], "startSize": [0.06, 0.13],
             "startColor": [0.6, 0.58, 0.54, 1], "gravityModifier": 0.8, "simulationSpace": "World",
             "maxParticles": 200, "playOnAwake": False, "emissionEnabled": False, "rateOverTime": 0, "bursts": [],
             "shape": {"enabled": True, "type": "Cone", "angle": 50, "radius": 0.3}},
            {"type": "StoneParticleSystem"}]},
        node("BackgroundCanvas", [
            {"type": "RectTransform"},
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 0},
            {"type": "GraphicRaycaster"},
        ], [
            node("ClickButton", [rect(stretch=True), image("Panel", [0, 0, 0, 0]),
                                {"type": "ScrollRect", "content": "BackgroundCanvas/ClickButton/Viewport/Content",
                                 "viewport": "BackgroundCanvas/ClickButton/Viewport", "horizontal": True,
                                 "vertical": False, "movementType": "Clamped", "inertia": True,
                                 "decelerationRate": 0.135},
                                # A double click on the field releases the unit under control,
                                # and so does a double tap (two releases within 0.6 s).
                                {"type": "EffectButton", "transition": "None"},
                                {"type": "EventTrigger",
                                 "triggers": [{"eventID": "PointerUp", "method": "PointerUpOnScrollView"}],
                                 "triggersTargets": ["UserInterface"]}], [
                node("Viewport", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                   "pivot": [0, 0], "sizeDelta": [1280, 720]}], [
                    node("Content", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                      "pivot": [0, 0], "sizeDelta": [5600, 720]}]),
                ]),
            ]),
        ]),
        node("EffectsCanvas", [
            {"type": "RectTransform"},
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 5},
        ]),
        hud(),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]
    return {"name": "GameScene", "objects": objects}


def main():
    write(OUT, scene())


if __name__ == "__main__":
    main()
