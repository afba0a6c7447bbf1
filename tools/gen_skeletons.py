#!/usr/bin/env python3
"""Generates the humanoid rigs in data/skeletons from small per-unit descriptions.

Every rig shares one bone layout (root, hip, torso, neck, head, two arms of two bones, two
legs of two bones) and one set of pose keys; units differ in proportions, colours, the shapes
they hold and the animations they carry. Events sit inside the swings: "Hit" at the moment a
blow lands, "Mine" in the pick's stroke, "Sound" with the string "Step" at each footfall.

It also writes the skin assets in data/Skins, whose attachments it puts on the rigs.

Run from the repository root:  python3 tools/gen_skeletons.py
"""
import os

import skin_sets

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "skeletons")

BONES = [
    # name, parent, x, y, rotation, length
    ("root", None, 0, 0, 0, 0),
    ("hip", "root", 0, 0.55, 0, 0.1),
    ("torso", "hip", 0, 0.02, 90, 0.38),
    ("neck", "torso", 0.38, 0, 0, 0.06),
    ("head", "neck", 0.08, 0, 0, 0.2),
    ("arm-back", "torso", 0.34, 0, 180, 0.2),
    ("forearm-back", "arm-back", 0.2, 0, 0, 0.2),
    ("minerarm4", "torso", 0.34, 0, 180, 0.2),  # front upper arm: aims bows and spears
    ("bone3", "minerarm4", 0.2, 0, 0, 0.2),     # front forearm, holds the weapon
    ("hand", "bone3", 0.2, 0, 0, 0.05),
    ("leg-back", "hip", 0, 0, 270, 0.28),
    ("shin-back", "leg-back", 0.28, 0, 0, 0.27),
    ("leg-front", "hip", 0, 0, 270, 0.28),
    ("shin-front", "leg-front", 0.28, 0, 0, 0.27),
    ("shield-bone", "forearm-back", 0.2, 0, 0, 0.05),
    ("bag-bone", "torso", 0.15, -0.12, 0, 0.05),
    ("quiver-bone", "torso", 0.25, -0.1, 0, 0.05),
]

# Draw order, back to front.
SLOTS = [
    ("leg-back", "leg-back", "limb-leg"), ("shin-back", "shin-back", "limb-shin"),
    ("arm-back", "arm-back", "limb-arm"), ("forearm-back", "forearm-back", "limb-arm"),
    ("shield", "shield-bone", None), ("bag", "bag-bone", None), ("Quiver1", "quiver-bone", None),
    ("body", "torso", "torso"), ("leg-front", "leg-front", "limb-leg"), ("shin-front", "shin-front", "limb-shin"),
    ("head", "head", "head"), ("helm", "head", None), ("giant-helm", "head", None),
    ("arm-front", "minerarm4", "limb-arm"), ("forearm-front", "bone3", "limb-arm"),
    ("weapon", "hand", None), ("Arrow1", "hand", None), ("Swoosh", "hand", None), ("root", "root", None),
]

STARS = [
    {"name": "Starwdropshadow", "kind": "polygon", "offset": [0, 1.45], "color": "#ffd84aff",
     "points": [[0, 0.14], [0.04, 0.04], [0.14, 0.04], [0.06, -0.03], [0.09, -0.13], [0, -0.07], [-0.09, -0.13],
                [-0.06, -0.03], [-0.14, 0.04], [-0.04, 0.04]]},
    {"name": "StarEnemy", "kind": "polygon", "offset": [0, 1.45], "color": "#ff5a4aff",
     "points": [[0, 0.14], [0.04, 0.04], [0.14, 0.04], [0.06, -0.03], [0.09, -0.13], [0, -0.07], [-0.09, -0.13],
                [-0.06, -0.03], [-0.14, 0.04], [-0.04, 0.04]]},
]


def key(t, v, curve=None):
    k = {"time": round(t, 4), "value": v}
    if curve:
        k["curve"] = curve
    return k


def rot(bone, *keys):
    return {"bone": bone, "rotate": [key(t, v) for t, v in keys]}


def anim(name, duration, bones, events=(), slots=()):
    a = {"name": name, "duration": duration, "bones": bones}
    if events:
        a["events"] = [dict(e) for e in events]
    if slots:
        a["slots"] = list(slots)
    return a


def step(t):
    return {"time": t, "name": "Sound", "string": "Step", "float": 0.4}


def hit(t):
    return {"time": t, "name": "Hit"}


def stand(name="Stand", sway=3):
    return anim(name, 1.6, [rot("torso", (0, 0), (0.8, sway), (1.6, 0)),
                            rot("minerarm4", (0, 20), (0.8, 24), (1.6, 20)),
                            rot("arm-back", (0, -15), (0.8, -18), (1.6, -15))])


def run(name="Run", speed=0.7):
    d = speed
    return anim(name, d, [rot("leg-front", (0, 35), (d / 2, -35), (d, 35)),
                          rot("leg-back", (0, -35), (d / 2, 35), (d, -35)),
                          rot("shin-front", (0, 0), (d / 4, 40), (d / 2, 0), (d, 0)),
                          rot("shin-back", (0, 0), (d / 2, 0), (3 * d / 4, 40), (d, 0)),
                          rot("minerarm4", (0, -30), (d / 2, 30), (d, -30)),
                          rot("arm-back", (0, 30), (d / 2, -30), (d, 30)),
                          rot("torso", (0, -8), (d, -8))],
                events=[step(0.05), step(d / 2 + 0.05)])


def swing(name, duration, hit_at, arm_from=120, arm_to=-60, event="Hit"):
    return anim(name, duration, [rot("minerarm4", (0, 0), (hit_at * 0.6, arm_from), (hit_at, arm_to), (duration, 0)),
                                 rot("bone3", (0, 0), (hit_at * 0.6, 40), (hit_at, 0), (duration, 0)),
                                 rot("torso", (0, 0), (hit_at * 0.6, 10), (hit_at, -15), (duration, 0))],
                events=[{"time": hit_at, "name": event}])


def death(name, fall_dir=1, duration=1.2):
    return anim(name, duration, [rot("root", (0, 0), (duration * 0.5, 90 * fall_dir), (duration, 90 * fall_dir)),
                                 rot("head", (0, 0), (duration * 0.5, -20 * fall_dir), (duration, -20 * fall_dir))])


def block(name="Block"):
    return anim(name, 0.5, [rot("arm-back", (0, 60), (0.5, 60)), rot("forearm-back", (0, 60), (0.5, 60))])


def pose(name, duration, torso=0, arms=0):
    return anim(name, duration, [rot("torso", (0, 0), (duration / 2, torso), (duration, 0)),
                                 rot("minerarm4", (0, 0), (duration / 2, arms), (duration, 0)),
                                 rot("arm-back", (0, 0), (duration / 2, -arms), (duration, 0))])


def common_animations():
    return [
        stand(), stand("Stand2", 5), run(), run("Run2", 0.75),
        stand("Stand-Block", 1), run("Run-Block", 0.8),
        block("Block"), block("Block2"), pose("Block-Neutral", 0.3, 0, 10),
        death("Death"), death("Death2", -1), death("Death-Headshot", 1, 0.8), death("Death-Headshot-Forward", -1, 0.8),
        death("Death-Headshot-Spear", 1, 0.9), death("Death-Headshot-Spearman-Spear", 1, 0.9),
        death("Death-Headshot-Forward-Spear", -1, 0.9),
        death("Fall", 1, 1.0), pose("Idle", 2.0, 8, 30), pose("Cheering", 0.8, -10, 150),
        pose("Control-Unit1", 0.8, -5, 120),
    ]


# Slots that show the tunic: the body and the four arm bones.
TUNIC_SLOTS = {"body": "torso", "arm-back": "limb-arm", "forearm-back": "limb-arm", "arm-front": "limb-arm",
               "forearm-front": "limb-arm"}


def tunic(colour, scale, suffix=""):
    return [
        {"name": "torso" + suffix, "kind": "region", "width": 0.42 * scale, "height": 0.2 * scale, "offset": [0.19, 0],
         "color": colour},
        {"name": "limb-arm" + suffix, "kind": "line", "points": [[0, 0], [0.2, 0]], "width": 0.07 * scale,
         "color": colour},
    ]


def enemy_skin():
    # The enemy side's look (a unit's "enemySkin"): the same rig in the enemy's tunic.
    return {"name": "enemy", "attachments": {
        slot: [{"name": key_name, "attachment": key_name + "-enemy"}] for slot, key_name in TUNIC_SLOTS.items()}}


def rig(name, colour, weapon, enemy_colour, scale=1.0, extra=(), helm=None, attachments=(), skins=None, wear=None,
        slot_bones=None):
    """colour, enemy_colour: the tunic of each side; the friendly one is the setup look.
    wear: slot name -> the attachment names the unit may put on that slot (its equipment).
    They form the default skin with the selection stars of the "root" slot. The skins of the
    unit kind (tools/skin_sets.py) add their attachments to both.
    slot_bones: slot name -> the bone it hangs on, where a rig differs from SLOTS."""
    attachments, wear = skin_sets.extend(name, attachments, wear)
    atts = tunic(colour, scale) + tunic(enemy_colour, scale, "-enemy") + [
        {"name": "head", "kind": "circle", "radius": 0.13 * scale, "offset": [0.1, 0], "color": "#e8c39eff"},
        {"name": "limb-leg", "kind": "line", "points": [[0, 0], [0.28, 0]], "width": 0.09 * scale, "color": "#5a4a3aff"},
        {"name": "limb-shin", "kind": "line", "points": [[0, 0], [0.27, 0]], "width": 0.08 * scale, "color": "#3a2e24ff"},
    ] + list(STARS) + list(attachments)
    slots = []
    for sname, bone, att in SLOTS:
        s = {"name": sname, "bone": (slot_bones or {}).get(sname, bone)}
        if sname == "weapon" and weapon:
            s["attachment"] = weapon
        elif sname == "helm" and helm:
            s["attachment"] = helm
        elif att:
            s["attachment"] = att
        slots.append(s)
    bones = []
    for bname, parent, x, y, r, length in BONES:
        b = {"name": bname, "x": round(x * scale, 4), "y": round(y * scale, 4), "rotation": r,
             "length": round(length * scale, 4)}
        if parent:
            b["parent"] = parent
        bones.append(b)
    data = {"bones": bones, "slots": slots, "attachments": atts, "animations": common_animations() + list(extra),
            "defaultMix": 0.1, "mixes": [{"from": "Run", "to": "Stand", "duration": 0.2}]}
    default = {"root": [s["name"] for s in STARS]}
    default.update(wear or {})
    data["skins"] = [{"name": "default", "attachments": default}, enemy_skin()] + list(skins or [])
    skin_sets.write_json(os.path.join(OUT, name + ".json"), data)


SWORD = {"name": "sword", "kind": "line", "points": [[0, 0], [0.55, 0]], "width": 0.05, "color": "#d0d4dcff"}
CLUB = {"name": "club", "kind": "line", "points": [[0, 0], [0.45, 0]], "width": 0.09, "color": "#7a5230ff"}
PICKAXE = {"name": "PickAxe", "kind": "polygon", "color": "#8a8f99ff",
           "points": [[0, -0.02], [0.45, -0.02], [0.45, 0.15], [0.5, 0.15], [0.5, -0.15], [0.45, -0.1], [0, 0.02]]}
BAG = {"name": "miner_bag", "kind": "circle", "radius": 0.12, "color": "#b58a3cff"}
SPEAR = {"name": "spearman_spear", "kind": "line", "points": [[-0.3, 0], [0.9, 0]], "width": 0.04, "color": "#c8b58aff"}
SHIELD = {"name": "spearman_shield", "kind": "polygon", "color": "#8c2f2fff",
          "points": [[-0.05, -0.25], [0.05, -0.25], [0.05, 0.25], [-0.05, 0.25]]}
HELMET = {"name": "spearman_helmet", "kind": "circle", "radius": 0.145, "offset": [0.12, 0], "color": "#b0a060ff"}
BOW = {"name": "bow", "kind": "polygon", "color": "#6b4423ff",
       "points": [[0, -0.35], [0.08, -0.2], [0.1, 0], [0.08, 0.2], [0, 0.35], [0.03, 0], [0, -0.35]]}
ARROW = {"name": "arrow", "kind": "line", "points": [[0, 0], [0.5, 0]], "width": 0.02, "color": "#e0d0a0ff"}
QUIVER = {"name": "quiver", "kind": "region", "width": 0.3, "height": 0.1, "color": "#5b3a1eff"}
# The castle archers' helmet and quiver grow grander with each level of their upgrade.
CASTLE_HELMS = [{"name": f"castle_helm{i}", "kind": "circle", "radius": 0.14 + 0.01 * i, "offset": [0.12, 0],
                 "color": c} for i, c in enumerate(["#8a8f99ff", "#a0a6b0ff", "#c0a050ff", "#e0c040ff"])]
CASTLE_QUIVERS = [{"name": f"castle_quiver{i}", "kind": "region", "width": 0.3 + 0.02 * i, "height": 0.1 + 0.01 * i,
                   "color": c} for i, c in enumerate(["#5b3a1eff", "#6b4424ff", "#8a5a2aff", "#b08030ff"])]
WIZARD_HAT = {"name": "wizard_hat", "kind": "polygon", "color": "#3a2a7aff",
              "points": [[0.08, -0.17], [0.12, -0.17], [0.42, 0.02], [0.12, 0.17], [0.08, 0.17]]}
STAFF = {"name": "staff", "kind": "line", "points": [[-0.2, 0], [0.7, 0]], "width": 0.04, "color": "#4a3a8aff"}
SWOOSH = {"name": "swoosh", "kind": "polygon", "color": "#ffffff66",
          "points": [[0, 0], [0.6, 0.3], [0.7, 0], [0.6, -0.3]]}
GIANT_CLUB = {"name": "giant_club", "kind": "polygon", "color": "#6b4a2aff",
              "points": [[0, -0.05], [0.9, -0.15], [1.0, 0], [0.9, 0.15], [0, 0.05]]}
RURUZ_STAFF = {"name": "ruruz_staff", "kind": "polygon", "color": "#e8e0b0ff",
               "points": [[-0.2, -0.015], [0.6, -0.015], [0.6, -0.07], [0.72, 0], [0.6, 0.07], [0.6, 0.015],
                          [-0.2, 0.015]]}
GIANT_HELM = {"name": "giant_helmet", "kind": "circle", "radius": 0.15, "offset": [0.12, 0], "color": "#707070ff"}


def mine_swing():
    return swing("Mine", 1.0, 0.55, 140, -40, "Mine")


def jump_attack(name="Attack-Jump", duration=0.9, hit_at=0.5):
    # A leap: the hip rises and falls while the sword comes down at the landing.
    a = swing(name, duration, hit_at, 150, -70)
    a["bones"].append({"bone": "hip", "translate": [
        {"time": 0, "x": 0, "y": 0}, {"time": round(hit_at * 0.5, 4), "x": 0, "y": 0.25},
        {"time": hit_at, "x": 0, "y": 0}, {"time": duration, "x": 0, "y": 0}]})
    return a


def stun_blast(name="Wizard-Stun", duration=1.2, hit_at=0.7):
    # The staff is raised behind the head and thrust forward; the blast leaves on the "Hit".
    return anim(name, duration, [rot("minerarm4", (0, 0), (hit_at * 0.6, 150), (hit_at, 60), (duration, 0)),
                                 rot("bone3", (0, 0), (hit_at * 0.6, 30), (hit_at, -10), (duration, 0)),
                                 rot("torso", (0, 0), (hit_at * 0.6, 12), (hit_at, -12), (duration, 0))],
                events=[hit(hit_at)])


def summon(name="Wizard-Summon", duration=1.4, hit_at=0.9):
    # Both arms rise over the head; the minion appears on the "Hit".
    return anim(name, duration, [rot("minerarm4", (0, 0), (hit_at, 170), (duration, 0)),
                                 rot("arm-back", (0, 0), (hit_at, -170), (duration, 0)),
                                 rot("torso", (0, 0), (hit_at, 6), (duration, 0))],
                events=[hit(hit_at)])


def bow_shot(name, duration=1.0, drawn_at=0.46, release_at=0.6):
    # The bow arm is up and drawn at drawn_at; the arrow leaves on the "Hit" at release_at.
    return anim(name, duration, [rot("minerarm4", (0, 0), (drawn_at, 90), (release_at, 90), (duration, 0)),
                                 rot("bone3", (0, 0), (drawn_at, 40), (release_at, 0), (duration, 0)),
                                 rot("torso", (0, 0), (drawn_at, 10), (release_at, -5), (duration, 0))],
                events=[hit(release_at)])


def bow_hold(name="Rudivoza-Hold", duration=1.0):
    # Track 1 rest pose of the bow arm.
    return anim(name, duration, [rot("minerarm4", (0, 90), (duration, 90)), rot("bone3", (0, 20), (duration, 20))])


def walk(name, duration, stride=20, backwards=False):
    # A slow step with the upper body still, for walking while drawing.
    s = -stride if backwards else stride
    return anim(name, duration, [rot("leg-front", (0, s), (duration / 2, -s), (duration, s)),
                                 rot("leg-back", (0, -s), (duration / 2, s), (duration, -s)),
                                 rot("shin-front", (0, 0), (duration / 4, 25), (duration / 2, 0), (duration, 0)),
                                 rot("shin-back", (0, 0), (duration / 2, 0), (3 * duration / 4, 25), (duration, 0))],
                events=[step(0.05), step(duration / 2 + 0.05)])


def statue_death():
    """The fall of a lost statue: not a humanoid. The "statue" bone stands at the foot of the statue;
    the statue is hung under it (a follower of the bone) and topples with it: a shudder, the fall
    onto its side, a bounce, then it settles into the rubble."""
    shudder = [(0, 0), (0.1, 2), (0.2, -2), (0.3, 3), (0.4, -3), (0.5, 2), (0.6, 0)]
    fall = [(0.9, -8), (1.2, -30), (1.45, -88), (1.6, -80), (1.75, -90), (3.0, -90)]
    data = {
        "bones": [{"name": "root", "x": 0, "y": 0, "rotation": 0, "length": 0},
                  {"name": "statue", "parent": "root", "x": 0, "y": 0, "rotation": 0, "length": 3.2}],
        "slots": [{"name": "rubble", "bone": "root"}],
        "attachments": [{"name": "rubble", "kind": "polygon", "color": "#6e6a60ff",
                         "points": [[-1.4, 0], [-1.0, 0.35], [-0.4, 0.2], [0.1, 0.45], [0.7, 0.25], [1.3, 0.4],
                                    [1.7, 0]]}],
        "animations": [anim("Fall", 3.0, [
            rot("statue", *(shudder + fall)),
            {"bone": "statue", "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1.45, "x": 0.3, "y": 0},
                                             {"time": 3.0, "x": 0.3, "y": -0.25}]}],
            slots=[{"slot": "rubble", "attachment": [{"time": 1.45, "name": "rubble"}]}])],
        "defaultMix": 0, "mixes": [],
        "skins": [{"name": "default", "attachments": {"rubble": ["rubble"]}}],
    }
    skin_sets.write_json(os.path.join(OUT, "StatueDeath.json"), data)


def main():
    os.makedirs(OUT, exist_ok=True)
    statue_death()
    rig("Swordsman", "#4a6fb5ff", "sword", "#b8342cff", attachments=[SWORD, CLUB, SWOOSH],
        wear={"weapon": ["sword", "club"], "Swoosh": ["swoosh"]},
        extra=[swing("Attack1", 0.7, 0.35), swing("Attack2", 0.8, 0.4, 150, -70), swing("Attack-Block", 0.7, 0.35),
               pose("Rage", 1.0, -15, 160), jump_attack()])
    rig("Miner", "#8a6a3aff", "PickAxe", "#9c3a2eff", attachments=[PICKAXE, BAG], wear={"weapon": ["PickAxe"], "bag": ["miner_bag"]},
        extra=[mine_swing(), swing("Attack1", 0.8, 0.45, 140, -40)])
    # The spear unit's shield is its "Arrow1" slot (what its skins and armory dress), on the back hand.
    rig("Spearman", "#2f7f8cff", "spearman_spear", "#8c2f3aff", helm="spearman_helmet", attachments=[SPEAR, SHIELD, HELMET, SWORD],
        wear={"weapon": ["spearman_spear", "sword"], "Arrow1": ["spearman_shield"], "helm": ["spearman_helmet"]},
        slot_bones={"Arrow1": "shield-bone"},
        extra=[swing("Spearman-Attack1", 0.7, 0.35, 30, -10), swing("Spearman-Block-Attack2", 0.7, 0.35, 30, -10),
               swing("Spearman-Throw", 0.9, 0.5, 160, -20)])
    rig("Archer", "#3f7f3fff", "bow", "#a8442aff", attachments=[BOW, ARROW, QUIVER] + CASTLE_HELMS + CASTLE_QUIVERS,
        wear={"weapon": ["bow"], "Arrow1": ["arrow"], "Quiver1": ["quiver"] + [q["name"] for q in CASTLE_QUIVERS],
              "helm": [h["name"] for h in CASTLE_HELMS]},
        extra=[bow_shot("Archer-Shoot"), pose("Archer-Draw", 0.6, 0, 90), bow_hold(), run("Rudivoza-Run", 0.7),
               walk("Rudivoza-Walk", 1.0), walk("Rudivoza-Walk2", 1.1, backwards=True)])
    rig("Wizard", "#5a3f9fff", "staff", "#9a2a4aff", helm="wizard_hat", attachments=[STAFF, WIZARD_HAT],
        wear={"weapon": ["staff"], "helm": ["wizard_hat"]}, extra=[stun_blast(), summon()])
    # The healer raises its staff over the patient; the heal lands at the top of the gesture.
    rig("Ruruz", "#e0e0d0ff", "ruruz_staff", "#a04040ff", attachments=[RURUZ_STAFF], wear={"weapon": ["ruruz_staff"]},
        extra=[swing("Ruruz-Heal", 1.0, 0.55, 170, 130)])
    rig("Giant", "#6f6f5fff", "giant_club", "#8a3a30ff", scale=2.2, attachments=[GIANT_CLUB, GIANT_HELM],
        wear={"weapon": ["giant_club"], "giant-helm": ["giant_helmet"]},
        extra=[swing("Giant-Attack", 1.4, 0.8, 150, -80), swing("Giant-Attack2", 1.5, 0.85, 160, -90),
               swing("Giant-Stomp", 1.2, 0.7, 20, 20)])
    rig("Minion", "#4a4a4aff", "sword", "#6e2a2aff", scale=0.7, attachments=[SWORD], wear={"weapon": ["sword"]}, extra=[swing("Attack1", 0.6, 0.3)])

    skin_sets.write_skins()


if __name__ == "__main__":
    main()
