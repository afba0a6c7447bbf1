"""The skins of the unit kinds: the skin assets in data/Skins and the attachments they put on the rigs.

Every kind has a free "Default" skin, which leaves the rig's own equipment in place, and the two
sets sold for gems, "Bronze" and "Gold". A sold skin recolours the equipment of the slots it dresses
and has one attachment per upgrade level (three levels; higher levels take the last), named
"<base>-<set><level>", for example "sword-gold2". The Gold skins also grant one ability each.

gen_skeletons.py calls extend() for each rig, so the attachments exist on the rig of their kind,
and write_skins() for the assets. Run from the repository root:  python3 tools/gen_skeletons.py
"""
import copy
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "Skins")

LEVELS = 3

# The swordsman wears no helmet of its own; its skins bring one.
SWORD_HELM = {"name": "sword_helmet", "kind": "circle", "radius": 0.14, "offset": [0.12, 0], "color": "#9098a0ff"}

# rig name -> (skin kind, [(slot, skin list member, base attachment name)])
KINDS = {
    "Miner": ("MINER", [("weapon", "weaponAttachments", "PickAxe"), ("bag", "bagAttachments", "miner_bag")]),
    "Swordsman": ("SWORDSMAN", [("weapon", "weaponAttachments", "sword"), ("helm", "helmetAttachments", "sword_helmet")]),
    "Archer": ("ARCHER", [("weapon", "weaponAttachments", "bow"), ("Quiver1", "quiverAttachments", "quiver"),
                          ("Arrow1", "arrowAttachments", "arrow")]),
    # The spear unit's shield hangs on its "Arrow1" slot.
    "Spearman": ("SPEARMAN", [("weapon", "weaponAttachments", "spearman_spear"),
                              ("helm", "helmetAttachments", "spearman_helmet"),
                              ("Arrow1", "arrowAttachments", "spearman_shield")]),
    "Wizard": ("WIZARD", [("weapon", "weaponAttachments", "staff"), ("helm", "helmetAttachments", "wizard_hat")]),
    # The giant's helmet sits on its own slot; the skin's helmet list serves both helmet slots.
    "Giant": ("GIANT", [("weapon", "weaponAttachments", "giant_club"),
                        ("giant-helm", "helmetAttachments", "giant_helmet")]),
}

# set name -> price in gems, colour per level (lowest first)
SETS = {
    "Bronze": (150, ["#a0703aff", "#b8844aff", "#d09a5cff"]),
    "Gold": (400, ["#c8a02aff", "#e0b83aff", "#f8d858ff"]),
}

# The ability each Gold skin grants.
GOLD_ABILITY = {
    "MINER": "hasExtraHealth",
    "SWORDSMAN": "hasLifeSteal",
    "ARCHER": "hasUserControlledExtraSpeed",
    "SPEARMAN": "hasDamageReflect",
    "WIZARD": "hasBuildCostDecrease",
    "GIANT": "hasStunReduction",
}


def attachment_name(base, set_name, level):
    return "%s-%s%d" % (base, set_name.lower(), level + 1)


def extend(rig_name, attachments, wear):
    """The rig's attachments and worn lists with the skin attachments of its kind added."""
    if rig_name not in KINDS:
        return list(attachments), dict(wear or {})
    atts = list(attachments)
    worn = {slot: list(names) for slot, names in (wear or {}).items()}
    if not any(a["name"] == SWORD_HELM["name"] for a in atts) and rig_name == "Swordsman":
        atts.append(SWORD_HELM)
    by_name = {a["name"]: a for a in atts}
    for slot, _, base in KINDS[rig_name][1]:
        for set_name, (_, colours) in SETS.items():
            for level, colour in enumerate(colours):
                a = copy.deepcopy(by_name[base])
                a["name"] = attachment_name(base, set_name, level)
                a["color"] = colour
                if "width" in a:
                    a["width"] = round(a["width"] * (1 + 0.15 * level), 4)
                atts.append(a)
                worn.setdefault(slot, []).append(a["name"])
    return atts, worn


def skin(kind, name, cost, slots, set_name=None):
    s = {"name": name, "unit": kind, "cost": cost,
         "title": "Skin_%s_%s_Title" % (kind, name), "description": "Skin_%s_%s_Description" % (kind, name)}
    for _, member, base in slots:
        s[member] = [attachment_name(base, set_name, level) for level in range(LEVELS)] if set_name else []
    return s


def write_json(path, data):
    """Writes the data as the generated JSON files are: one-space indent and a closing newline."""
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_skins():
    os.makedirs(OUT, exist_ok=True)
    for _, (kind, slots) in KINDS.items():
        assets = [skin(kind, "Default", 0, [])]
        for set_name, (cost, _) in SETS.items():
            s = skin(kind, set_name, cost, slots, set_name)
            if set_name == "Gold":
                s[GOLD_ABILITY[kind]] = True
            assets.append(s)
        for i, s in enumerate(assets):
            # Numbered so the folder's order is the order of the list.
            path = os.path.join(OUT, "%s_%d_%s.json" % (kind.lower(), i, s["name"].lower()))
            write_json(path, s)
