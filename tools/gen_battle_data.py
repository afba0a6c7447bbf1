#!/usr/bin/env python3
"""Generates the battle's unit templates (data/Units) and sound clips (data/Sounds).

Units share one layout: a dynamic body without gravity, a small circle at the feet (the main
collider, on only between Init and the first frame), a disabled body box that places the
health bar, a trigger box on the child "Hit" that projectiles strike, and the skeleton on the
child "Skeleton". Every collider of a unit or structure is in the UNITS category and meets every
category but its own: units never need each other, so no pair of them ever becomes a physics
contact, while projectiles (default category, meeting everything) still find the hit boxes.
Speeds follow from the body: a unit running with force runPower against
runningDrag settles at runPower / (mass * runningDrag) units per second.

Clips are small synth definitions the desktop backend plays:
  {"name": "Pain_1", "length": 0.35,
   "synth": {"wave": "sine|square|triangle|saw|noise", "freq": 220, "freqEnd": 140,
             "noise": 0.2, "attack": 0.01, "decay": 0.3, "sustain": 0, "release": 0.05, "volume": 0.8}}
freq sweeps to freqEnd over the clip; noise mixes white noise in; the envelope is attack, decay
to the sustain level, release at the end.

Run from the repository root:  python3 tools/gen_battle_data.py
"""
import json
import os

import skin_sets

# Collision categories of the physics engine (16 bits; the engine's default category is 1).
UNITS = 0x0002
UNIT_FILTER = {"categoryBits": UNITS, "maskBits": 0xFFFF & ~UNITS}

ROOT = os.path.join(os.path.dirname(__file__), "..", "data")

HUMAN_ANIMS = {
    "runAnimations": ["Run", "Run2"],
    "runWhileBlockingAnimations": [],
    "standAnimations": ["Stand", "Stand2"],
    "standWhileBlockingAnimations": [],
    "attackAnimationsSecondLine": [],
    "attackWhileBlockingAnimations": [],
    "deathAnimations": ["Death", "Death2"],
    "blockAnimations": [],
    "idleAnimations": ["Idle"],
    "fallAnimations": ["Fall"],
}

BLOCKING_ANIMS = {
    "runWhileBlockingAnimations": ["Run-Block"],
    "standWhileBlockingAnimations": ["Stand-Block"],
    "blockAnimations": ["Block", "Block2"],
    "neutralAnimationAfterBlocking": "Block-Neutral",
}

# Body: mass, circle radius at the feet, body box (width, height).
HUMAN_BODY = {"mass": 10, "feet": 0.22, "box": [0.5, 1.3]}


def unit(file_name, rig, fields, body=None, component="Unit", extra_components=(), children=(), skeleton_scale=1.0):
    body = dict(HUMAN_BODY, **(body or {}))
    skeleton = {"name": "Skeleton", "components": [
        {"type": "SkeletonAnimation", "skeletonDataName": rig, "initialAnimation": "Stand", "loop": True,
         "sortingLayerName": "Stage"}]}
    if skeleton_scale != 1.0:
        # The skeleton object's scale is the unit's size; the battle scales it by depth from there.
        skeleton["scale"] = [skeleton_scale, skeleton_scale, 1]
    w, h = body["box"]
    fields = dict(fields)
    anims = dict(HUMAN_ANIMS)
    for k in list(fields):
        if k in anims:
            anims[k] = fields.pop(k)
    # A component's "type" names its class; the unit's own type is "unitType".
    # Skeleton skins by side: the enemy wears its own tunic; "default" puts a pooled unit that
    # fought for the enemy back into the friendly look.
    unit_fields = {"type": component, "unitType": fields.pop("type"), "skeletonAnimation": "Skeleton",
                   "enemySkin": "enemy", "skin": "default"}
    unit_fields.update(fields)
    unit_fields.update({k: v for k, v in anims.items() if k not in fields})
    return {
        "name": file_name,
        "components": [
            {"type": "Rigidbody2D", "mass": body["mass"], "gravityScale": 0, "freezeRotation": True,
             "drag": fields.get("staticDrag", 10)},
            {"type": "CircleCollider2D", "radius": body["feet"], "offset": [0, body["feet"]], **UNIT_FILTER},
            {"type": "BoxCollider2D", "enabled": False, "size": [w, h], "offset": [0, round(h / 2, 4)], **UNIT_FILTER},
            unit_fields,
        ] + list(extra_components),
        "children": [
            skeleton,
            {"name": "Hit", "components": [
                {"type": "BoxCollider2D", "isTrigger": True, "size": [w, h], "offset": [0, round(h / 2, 4)],
                 **UNIT_FILTER}]},
        ] + list(children),
    }


def spell_glow(name, y, colour, lifetime, speed, size, gravity, particles, rate, radius):
    # Particles around a unit while its side owns a spell; the unit switches it on and off.
    return {"name": name, "active": False, "position": [0, y, 0], "components": [{
        "type": "ParticleSystem", "sortingLayerName": "Stage", "sortingOrder": 4, "duration": 1.0, "loop": True,
        "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": colour,
        "gravityModifier": gravity, "simulationSpace": "World", "maxParticles": particles, "playOnAwake": True,
        "emissionEnabled": True, "rateOverTime": rate, "shape": {"enabled": True, "type": "Circle", "radius": radius}}]}


def gold_collected_bar():
    # The bag meter over the miner the player controls.
    return {"name": "GoldCollectedBar", "comment": "The bag meter over the miner the player controls.",
            "active": False, "position": [0, 1.75, 0], "scale": [0.37, 0.37, 1], "components": [
                {"type": "RectTransform", "sizeDelta": [2.0, 0.3], "pivot": [0.5, 0.5]},
                {"type": "Canvas", "renderMode": "WorldSpace", "sortingLayerName": "Stage", "sortingOrder": 10}],
            "children": [
                {"name": "Back", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Image", "sprite": "HealthBarBack", "color": [0.1, 0.1, 0.1, 0.85],
                     "raycastTarget": False}]},
                {"name": "Fill", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-0.08, -0.08]},
                    {"type": "Image", "sprite": "HealthBarFill", "color": [1, 0.85, 0.25, 1], "imageType": "Filled",
                     "fillMethod": "Horizontal", "fillAmount": 0, "raycastTarget": False}]}]}


def drags(stopping=6, running=2.5, blocking=0, static=10):
    return {"stoppingDrag": stopping, "runningDrag": running, "blockingDrag": blocking, "staticDrag": static}


def speed_power(speed, mass, running_drag=2.5):
    # The run force that settles at `speed`.
    return round(speed * mass * running_drag, 2)


def units():
    out = {}
    out["Swordsman"] = unit("Swordsman", "Swordsman", dict(
        type="SWORDSMAN", prefabType="SWORDSMAN", cost=125, buildTime=7, population=2, formationGroup="MEELEE",
        health=220, maxHealth=220, attackRange=1.5, attackRangeSecondLine=1.5, attackDamage=35, attackPushPower=100,
        runPower=speed_power(2.0, 10), runModifier=1.7, **drags(blocking=4),
        attackAnimations=["Attack1", "Attack2"], attackWhileBlockingAnimations=["Attack-Block"], **BLOCKING_ANIMS,
        slot_weapon="sword", strikeSound="StrikeSword",
        jumpAttackDamage=50, jumpAttackAnimations=["Attack-Jump"], rageRunningDragDecrease=0.8,
        rageParticleEffect="RageEffect"),
        component="Swordsman",
        children=[spell_glow("RageEffect", 0.7, [1, 0.25, 0.15, 1], [0.3, 0.6], [0.4, 0.9], [0.05, 0.09], -0.2, 24,
                             18, 0.3)])
    out["Miner"] = unit("Miner", "Miner", dict(
        type="MINER", prefabType="MINER", cost=150, buildTime=6, population=1, formationGroup="MINERS",
        health=120, maxHealth=120, attackRange=1.2, attackRangeSecondLine=1.2, attackDamage=10, attackPushPower=60,
        runPower=speed_power(1.8, 10), runModifier=1.6, **drags(),
        attackAnimations=["Attack1"], slot_weapon="PickAxe", slot_bag="miner_bag", strikeSound="StrikeGeneric",
        amountMinedPerHit=25, bagSize=100, miningRate=1, mineAnimations=["Mine"],
        userControlledMiningMultiplier=1.5, hustleParticleEffect="HustleEffect", goldCollectedBar="GoldCollectedBar",
        goldBar="GoldCollectedBar/Fill"),
        component="Miner",
        children=[spell_glow("HustleEffect", 0.5, [1, 0.85, 0.25, 1], [0.3, 0.5], [0.5, 1.0], [0.04, 0.07], -0.1, 20,
                             14, 0.25),
                  gold_collected_bar()])
    archer = dict(
        type="ARCHER", prefabType="ARCHER", cost=300, buildTime=8, population=2, formationGroup="ARCHERS",
        health=160, maxHealth=160, attackRange=1.5, attackRangeSecondLine=1.5, attackDamage=30, attackPushPower=40,
        runPower=speed_power(1.9, 10), runModifier=1.7, **drags(),
        attackAnimations=["Archer-Shoot"], slot_weapon="bow", slot_arrow1="arrow", slot_quiver="quiver",
        strikeSound="StrikeGeneric", range=15, castleArcherRange=20, castleArcherAttackDamage=20,
        # The bow unit runs with its own run and walks (forward and backward) while drawing.
        runAnimations=["Rudivoza-Run", "Rudivoza-Walk", "Rudivoza-Walk2"])
    out["Archer"] = unit("Archer", "Archer", archer, component="Archer")
    # The elite archer comes only from the elite summon: tougher and harder-hitting, never trained.
    out["ArcherElite"] = unit("ArcherElite", "Archer", dict(
        archer, type="ARCHER_ELITE", prefabType="ARCHER_ELITE", health=260, maxHealth=260, attackDamage=45),
        component="Archer")
    spearman = dict(
        type="SPEARMAN", prefabType="SPEARMAN", cost=450, buildTime=10, population=3, formationGroup="MEELEE",
        health=400, maxHealth=400, attackRange=1.8, attackRangeSecondLine=2.6, attackDamage=45, attackPushPower=120,
        runPower=speed_power(1.7, 12), runModifier=1.6, **drags(blocking=5),
        attackAnimations=["Spearman-Attack1"], attackAnimationsSecondLine=["Spearman-Attack1"],
        attackWhileBlockingAnimations=["Spearman-Block-Attack2"], **BLOCKING_ANIMS,
        slot_weapon="spearman_spear", slot_helm="spearman_helmet", slot_arrow1="spearman_shield",
        strikeSound="StrikeSpear", blockSound="BlockShield", headShotDeathSound="DeathHeadshot",
        sword="sword", spearThrowAnimation="Spearman-Throw", spearmanBlockChance=0.3, spearDamage=60,
        madnessEffect="MadnessEffect")

    def spear_unit(name, fields):
        return unit(name, "Spearman", fields, component="Spearman", body={"mass": 12, "box": [0.55, 1.35]},
                    children=[spell_glow("MadnessEffect", 0.8, [0.65, 0.3, 1, 1], [0.3, 0.6], [0.4, 0.9],
                                         [0.05, 0.09], -0.2, 24, 18, 0.32)])
    out["Spearman"] = spear_unit("Spearman", spearman)
    # The golden and elite spearmen come only from their summons, never from training.
    out["SpearmanGold"] = spear_unit("SpearmanGold", dict(
        spearman, type="SPEARMAN_GOLD", prefabType="SPEARMAN_GOLD", health=900, maxHealth=900, attackDamage=80,
        spearDamage=100))
    out["SpearmanElite"] = spear_unit("SpearmanElite", dict(
        spearman, type="SPEARMAN_ELITE", prefabType="SPEARMAN_ELITE", health=550, maxHealth=550, attackDamage=55))
    out["Wizard"] = unit("Wizard", "Wizard", dict(
        type="WIZARD", prefabType="WIZARD", cost=500, buildTime=12, population=4, formationGroup="CASTERS",
        health=250, maxHealth=250, attackRange=3.5, attackRangeSecondLine=3.5, attackDamage=40, attackPushPower=80,
        runPower=speed_power(1.6, 10), runModifier=1.5, **drags(),
        attackAnimations=["Wizard-Stun"], slot_weapon="staff", strikeSound="StrikeMagic",
        stunAnimation="Wizard-Stun", summonAnimation="Wizard-Summon", stunDuration=2, stunDamage=25,
        stunUpgradePercentagePerLevel=0.2, extraMinionPerUpgradeLevel=1, userControlledDragMultiplier=0.8,
        userControlledCooldownMultiplier=0.8),
        component="Wizard")
    out.update(giants())
    out["Ruruz"] = unit("Ruruz", "Ruruz", dict(
        type="RURUZ", prefabType="RURUZ", cost=350, buildTime=10, population=2, formationGroup="HEALERS",
        health=180, maxHealth=180, attackRange=2.5, attackRangeSecondLine=2.5, attackDamage=0, attackPushPower=0,
        runPower=speed_power(1.8, 10), runModifier=1.6, **drags(),
        attackAnimations=["Ruruz-Heal"], slot_weapon="ruruz_staff", strikeSound="StrikeHeal",
        healAmount=40, healCooldown=1, healingAnimation=""),
        component="Ruruz")
    out["Minion"] = unit("Minion", "Minion", dict(
        type="MINION", prefabType="MINION", cost=0, buildTime=0, population=1, formationGroup="MEELEE",
        health=60, maxHealth=60, attackRange=1.2, attackRangeSecondLine=1.2, attackDamage=12, attackPushPower=50,
        runPower=speed_power(2.4, 6), runModifier=1.9, **drags(),
        attackAnimations=["Attack1"], slot_weapon="sword", spawnSound="SpawnMinion", strikeSound="StrikeSword"),
        body={"mass": 6, "feet": 0.16, "box": [0.35, 0.9]}, component="Minion")
    # The main statue wears one crown per income upgrade level, each grander than the last.
    crowns = [{"name": f"Crown{i + 1}", "active": False, "position": [0, 3.4, 0], "scale": [1 + 0.25 * i] * 2 + [1],
               "components": [{"type": "SpriteRenderer", "sprite": "Crown", "sortingLayerName": "Stage"}]}
              for i in range(3)]
    # The turret the turret spell shows on the statue's head while it lasts: the trigger "Fire"
    # flashes its eye for each shot; the beams start there.
    turret = {"name": "Turret", "active": False, "position": [0, 2.75, 0],
              "components": [
                  {"type": "SpriteRenderer", "sprite": "Turret", "sortingLayerName": "Stage", "sortingOrder": 2},
                  {"type": "Animator", "controller": {
                      "defaultState": "Idle",
                      "parameters": [{"name": "Fire", "type": "trigger"}],
                      "states": [{"name": "Idle", "length": 1, "loop": True},
                                 {"name": "Fire", "length": 0.35,
                                  "actions": [{"time": 0, "activate": "Flash"}, {"time": 0.3, "deactivate": "Flash"}]}],
                      "transitions": [{"from": "Idle", "to": "Fire", "trigger": "Fire"},
                                      {"from": "Fire", "to": "Fire", "trigger": "Fire"},
                                      {"from": "Fire", "to": "Idle", "exit": True}]}}],
              "children": [{"name": "Flash", "active": False, "components": [
                  {"type": "SpriteRenderer", "sprite": "TurretFlash", "sortingLayerName": "Stage", "sortingOrder": 3}]}]}
    # A sash for each skin set, worn by the player's statue while all five kinds wear that set.
    sashes = [{"name": "Sash" + name, "active": False, "position": [0, 1.5, 0],
               "components": [{"type": "SpriteRenderer", "sprite": "Sash" + name, "sortingLayerName": "Stage",
                               "sortingOrder": 1}]}
              for name in skin_sets.SETS]
    out["Statue"] = structure("Statue", "MainStatue", "STATUE", 1500, sprite="Statue", box=[1.6, 3.2],
                              extra_fields=dict(
        passiveIncomePerSecond=1, passiveIncomeUpgradePerLevel=1, passiveIncomeAwardPeriod=5,
        isPassiveIncomeEnabled=True, statueHealthUpgradePercentagePerLevel=0.25, statusRenderer="Picture",
        towerPowerAnimator="Turret",
        crowns=[c["name"] for c in crowns], scalePerHealthLevel=0.05,
        sashSkins=[{"name": name.lower(), "sprite": "Sash" + name} for name in skin_sets.SETS]),
        children=[{"name": "Base",
                   "components": [{"type": "SpriteRenderer", "sprite": "StatueBase", "sortingLayerName": "Stage"}]}]
        + crowns + [turret] + sashes)
    out["Barricade"] = structure("Barricade", "Barricade", "BARRICADE", 3000, sprite="Barricade", box=[1.2, 1.7],
                                 extra_fields=dict(barricadeRender="Picture"))
    return out


GIANT_BODY = {"mass": 40, "feet": 0.45, "box": [1.1, 2.9]}


def giant_fields(type_name, cost, build_time, population, health, damage, push, speed):
    return dict(
        type=type_name, prefabType=type_name, cost=cost, buildTime=build_time, population=population,
        formationGroup="GIANTS", health=health, maxHealth=health, attackRange=2.5, attackRangeSecondLine=2.5,
        attackDamage=damage, attackPushPower=push, runPower=speed_power(speed, 40), runModifier=1.2, **drags(),
        attackAnimations=["Giant-Attack", "Giant-Attack2"], slot_weapon="giant_club", slot_helm="giant_helmet",
        deathSound="DeathGiant", painSound="PainGiant", strikeSound="StrikeGiant", healthBarHeadOffset=0.15,
        stunAnimation="Giant-Stomp", canAiCastStun=False, scaleIncreasePerLevel=0.1, numberOfUnitsHitAtOnce=3)


def giants():
    """The giant, the giant leader (bigger, a longer slam) and the boss, whose body stays when it dies."""
    return {
        "Giant": unit("Giant", "Giant", giant_fields("GIANT", 1000, 20, 6, 1600, 120, 400, 1.2),
                      body=GIANT_BODY, component="Giant"),
        "GiantLeader": unit("GiantLeader", "Giant", giant_fields("GIANT_LEADER", 1500, 26, 8, 2400, 150, 450, 1.15),
                            body=dict(GIANT_BODY, mass=48, box=[1.3, 3.4]), component="Giant", skeleton_scale=1.2),
        "GiantBoss": unit("GiantBoss", "Giant", dict(
            giant_fields("GIANT_BOSS", 0, 30, 10, 6000, 200, 500, 1.1), isBoss=True, deathSound="GiantBossDeath"),
            body=dict(GIANT_BODY, mass=60, box=[1.6, 4.2]), component="GiantBoss",
            skeleton_scale=1.45),
    }


def structure(file_name, component, type_name, health, sprite, box, extra_fields, children=()):
    """Statues and the barricade: no body (they stand still), a solid box, the picture and a hit box."""
    w, h = box
    comp = {"type": component, "unitType": type_name, "prefabType": type_name, "health": health,
            "maxHealth": health, "cost": 0, "buildTime": 0, "population": 0, "attackRange": 0,
            "attackRangeSecondLine": 0, "attackDamage": 0, "attackPushPower": 0, "spawnSound": "", "deathSound": "",
            "painSound": "", "impactSound": "ImpactStone", "strikeSound": "", "blockSound": "",
            "healthBarHeadOffset": 0.3}
    comp.update(extra_fields)
    return {
        "name": file_name,
        "components": [
            {"type": "BoxCollider2D", "size": [w, h], "offset": [0, round(h / 2, 4)], **UNIT_FILTER},
            comp,
        ],
        "children": [
            {"name": "Picture", "components": [{"type": "SpriteRenderer", "sprite": sprite,
                                                "sortingLayerName": "Stage"}]},
            {"name": "Hit", "components": [
                {"type": "BoxCollider2D", "isTrigger": True, "size": [w, h], "offset": [0, round(h / 2, 4)],
                 **UNIT_FILTER}]},
        ] + list(children),
    }


# ---- sounds ---------------------------------------------------------------------------------

def tone(freq, length, wave="sine", freq_end=None, noise=0.0, attack=0.005, decay=None, sustain=0.0, release=0.03,
         volume=0.8):
    s = {"wave": wave, "freq": freq, "attack": attack, "decay": round(decay if decay is not None else length * 0.8, 3),
         "sustain": sustain, "release": release, "volume": volume}
    if freq_end is not None:
        s["freqEnd"] = freq_end
    if noise:
        s["noise"] = noise
    return {"length": length, "synth": s}


def hit_noise(length, freq, volume=0.7, noise=0.8):
    return tone(freq, length, "noise", freq_end=freq * 0.5, noise=noise, decay=length * 0.7, volume=volume)


def sounds():
    s = {}
    # Interface and commands.
    s["Attack"] = [tone(440, 0.35, "square", 660, volume=0.5)]
    s["Defend"] = [tone(392, 0.35, "square", 330, volume=0.5)]
    s["ManTheFort"] = [tone(294, 0.45, "square", 196, volume=0.5)]
    s["UnitCreate"] = [tone(880, 0.12, "triangle", 1175, volume=0.4)]
    s["UnitBuild-Cancel"] = [tone(660, 0.15, "triangle", 440, volume=0.4)]
    s["UnitSelected"] = [tone(523, 0.25, "triangle", 784, volume=0.5)]
    s["Error"] = [tone(160, 0.25, "square", 120, volume=0.4)]
    s["SpellActivate"] = [tone(600, 0.5, "saw", 1200, noise=0.1, volume=0.4)]
    s["ScrollOpen"] = [hit_noise(0.4, 1800, 0.35, 0.6)]
    s["BUTTON_Spring_Press_mono"] = [tone(1000, 0.08, "square", 800, volume=0.3)]
    s["pop_sparkle"] = [tone(1568, 0.2, "triangle", 2093, volume=0.35)]
    # The armory.
    s["ArmoryUpgrade"] = [tone(659, 0.3, "triangle", 988, volume=0.4)]
    s["ArmoryUpgradeMax"] = [tone(784, 0.6, "triangle", 1568, volume=0.45)]
    # Structures.
    s["StatueDestroy"] = [hit_noise(1.8, 120, 0.9)]
    s["BarricadeDestroy"] = [hit_noise(1.2, 200, 0.8)]
    s["GiantStatueBreak"] = [hit_noise(2.0, 90, 0.9)]
    # Blows.
    s["ImpactFlesh"] = [hit_noise(0.18, 700, 0.5), hit_noise(0.2, 600, 0.5)]
    s["ImpactShield"] = [tone(1400, 0.2, "square", 1100, noise=0.4, volume=0.5)]
    s["ImpactGeneric"] = [hit_noise(0.15, 900, 0.5), hit_noise(0.17, 800, 0.5)]
    s["ImpactStone"] = [hit_noise(0.25, 400, 0.6, 0.9), hit_noise(0.28, 350, 0.6, 0.9)]
    s["StrikeGeneric"] = [hit_noise(0.12, 1500, 0.4, 0.6), hit_noise(0.14, 1300, 0.4, 0.6)]
    s["StrikeSword"] = [tone(2200, 0.16, "saw", 1600, noise=0.5, volume=0.4),
                        tone(2000, 0.18, "saw", 1500, noise=0.5, volume=0.4)]
    s["StrikeSpear"] = [tone(1700, 0.16, "saw", 1300, noise=0.4, volume=0.4)]
    s["StrikeShield"] = [tone(1200, 0.2, "square", 900, noise=0.5, volume=0.45)]
    s["StrikeMagic"] = [tone(900, 0.3, "sine", 1800, noise=0.2, volume=0.4)]
    s["StrikeGiant"] = [hit_noise(0.35, 180, 0.7)]
    s["StrikeHeal"] = [tone(660, 0.45, "sine", 990, volume=0.35), tone(740, 0.45, "sine", 1109, volume=0.35)]
    s["BlockGeneric"] = [tone(1800, 0.15, "square", 1500, noise=0.3, volume=0.45),
                         tone(1650, 0.15, "square", 1400, noise=0.3, volume=0.45)]
    s["BlockShield"] = [tone(1100, 0.18, "square", 900, noise=0.4, volume=0.45)]
    s["stun"] = [tone(700, 0.6, "sine", 300, noise=0.1, volume=0.5)]
    # Units' own voices.
    s["Spawn"] = [tone(330, 0.3, "triangle", 440, volume=0.3), tone(349, 0.3, "triangle", 466, volume=0.3)]
    s["SpawnMinion"] = [tone(220, 0.4, "saw", 440, noise=0.2, volume=0.35)]
    s["SummonMinion"] = [tone(180, 0.7, "saw", 520, noise=0.3, volume=0.4)]
    s["Death"] = [tone(300, 0.5, "saw", 120, noise=0.2, volume=0.5), tone(280, 0.55, "saw", 110, noise=0.2, volume=0.5)]
    s["DeathHeadshot"] = [tone(360, 0.3, "saw", 150, noise=0.3, volume=0.5)]
    s["DeathGiant"] = [tone(120, 1.2, "saw", 50, noise=0.3, volume=0.7)]
    s["Pain"] = [tone(420, 0.25, "saw", 300, noise=0.1, volume=0.35), tone(400, 0.25, "saw", 280, noise=0.1, volume=0.35),
                 tone(450, 0.22, "saw", 320, noise=0.1, volume=0.35)]
    s["PainGiant"] = [tone(140, 0.5, "saw", 100, noise=0.2, volume=0.5)]
    s["FootstepGrass"] = [hit_noise(0.08, 500, 0.2, 1.0), hit_noise(0.08, 450, 0.2, 1.0), hit_noise(0.09, 550, 0.2, 1.0)]
    s["FootstepGiant"] = [hit_noise(0.3, 90, 0.6)]
    s["FootstepBossGiant"] = [hit_noise(0.4, 70, 0.7)]
    s["GiantThump"] = [hit_noise(0.5, 80, 0.8)]
    s["giant-earthquake"] = [hit_noise(1.5, 50, 0.9)]
    s["GiantBossLaugh"] = [tone(110, 1.4, "saw", 90, volume=0.6)]
    s["GiantBossDeath"] = [tone(100, 2.0, "saw", 40, noise=0.3, volume=0.7)]
    # Mining and gold.
    s["PickAxe"] = [tone(2400, 0.12, "square", 2000, noise=0.5, volume=0.35),
                    tone(2600, 0.12, "square", 2100, noise=0.5, volume=0.35)]
    s["CashGold"] = [tone(1319, 0.25, "triangle", 1760, volume=0.35)]
    s["MinerGoldRush"] = [tone(660, 0.8, "triangle", 1320, volume=0.4)]
    # Bows and spells.
    s["ArrowImpact"] = [hit_noise(0.12, 1200, 0.4), hit_noise(0.12, 1100, 0.4)]
    s["DrawBow"] = [tone(300, 0.4, "saw", 500, noise=0.3, volume=0.25)]
    s["ShootBow"] = [hit_noise(0.2, 2500, 0.35, 0.7), hit_noise(0.22, 2300, 0.35, 0.7)]
    s["ArrowVolley"] = [hit_noise(0.9, 2000, 0.5, 0.9)]
    s["Rage"] = [tone(150, 0.9, "saw", 300, noise=0.3, volume=0.5)]
    s["SpearmanMadness"] = [tone(200, 0.9, "saw", 400, noise=0.3, volume=0.5)]
    s["SummonElite"] = [tone(262, 1.0, "triangle", 523, volume=0.45)]
    s["GoldenSpearman"] = [tone(523, 1.0, "triangle", 1047, volume=0.45)]
    s["StatueTurret"] = [tone(400, 0.8, "square", 800, noise=0.2, volume=0.4)]
    # The turret's beam: a hum while it burns, the shot, and the fizzle as it goes out.
    s["LazerHum"] = [tone(220, 1.5, "saw", 240, noise=0.1, attack=0.05, decay=1.2, sustain=0.5, volume=0.3)]
    s["LazerShot"] = [tone(1600, 0.3, "square", 400, noise=0.2, volume=0.4)]
    s["LazerEnd"] = [tone(500, 0.3, "sine", 150, noise=0.3, volume=0.3)]
    s["Thunder"] = [hit_noise(2.5, 100, 0.9, 1.0)]
    s["Eliminate"] = [tone(800, 0.6, "sine", 200, volume=0.45)]
    s["DeadsRiseDirt"] = [hit_noise(1.0, 200, 0.5)]
    s["DeadsWalking"] = [tone(90, 1.5, "saw", 80, noise=0.4, volume=0.35)]
    # The battle's music, played by the scene's own source on a loop.
    s["BattleMusic"] = [tone(110, 32.0, "triangle", 110, attack=2.0, decay=28.0, sustain=0.6, release=2.0, volume=0.25)]
    # Rewards.
    s["Star_Lands"] = [tone(1047, 0.3, "triangle", 1568, volume=0.4)]
    s["Get_a_Star"] = [tone(784, 0.5, "triangle", 1568, volume=0.4)]
    s["Star_Chest_Full"] = [tone(523, 0.8, "triangle", 1047, volume=0.45)]
    s["Open_Chest_key_turn"] = [tone(900, 0.25, "square", 700, noise=0.4, volume=0.35)]
    s["Open_Chest_After_Open"] = [tone(659, 0.9, "triangle", 1319, volume=0.45)]
    s["GemsCreate"] = [tone(1760, 0.35, "triangle", 2349, volume=0.35)]
    s["GemsDestroy"] = [tone(1760, 0.35, "triangle", 880, volume=0.35)]
    s["GemDestroy"] = [tone(2093, 0.2, "triangle", 1047, volume=0.3)]
    return s


def clip_names(key, count):
    # A key that itself contains "_" is reached only through clips that add one more suffix.
    if count == 1 and "_" not in key:
        return [key]
    return [f"{key}_{i + 1}" for i in range(count)]


def dumps(v, indent=0):
    # Objects one member a line; arrays of plain values and small objects on one line.
    pad = "  " * indent
    if isinstance(v, dict):
        flat = json.dumps(v)
        if len(flat) + len(pad) <= 110:
            return flat
        if not v:
            return "{}"
        items = [f'{pad}  {json.dumps(k)}: {dumps(x, indent + 1)}' for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        flat = json.dumps(v)
        if len(flat) + len(pad) <= 110:
            return flat
        items = [f"{pad}  {dumps(x, indent + 1)}" for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(v)


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(doc))
        f.write("\n")


def main():
    for name, doc in units().items():
        write(os.path.join(ROOT, "Units", name + ".json"), doc)
    for key, clips in sounds().items():
        names = clip_names(key, len(clips))
        write(os.path.join(ROOT, "Sounds", key + ".json"),
              {"clips": [dict(name=n, **c) for n, c in zip(names, clips)]})


if __name__ == "__main__":
    main()
