#!/usr/bin/env python3
"""Writes COUNT made-up statistics files into DIR, from the game's line formats, for comparing
the output of two builds byte for byte: every kind of line, in and out of order, with flagged,
huge and broken figures, names beyond ASCII (as UTF-8 and as Windows-1252), each of the three
line breaks, and now and then a player's "_DIED_STATS" file.

    scripts/make_stats_files.py DIR [COUNT] [SEED]
"""
import os
import random
import sys

SHIPS = [
    "RESOURCE COLLECTOR", "RESOURCE CONTROLLER", "RESEARCH SHIP", "PROBE", "PROXIMITY SENSOR",
    "GRAVWELL GENERATOR", "CLOAK GENERATOR", "SENSORS ARRAY", "CARRIER", "MOTHERSHIP",
    "BENTUSI EXCHANGE", "HEADSHOT ASTEROID", "FUEL POD", "HEAVY CRUISER", "CRUISER",
    "DESTROYER", "MISSILE DESTROYER", "SUPPORT FRIGATE", "ASSAULT FRIGATE", "ION CANNON FRIGATE",
    "DRONE FRIGATE", "DRONE", "FIELD FRIGATE", "MULTI-BEAM FRIGATE", "ION ARRAY FRIGATE",
    "LIGHT CORVETTE", "HEAVY CORVETTE", "MULTI-GUN CORVETTE", "MINELAYER CORVETTE",
    "SALVAGE CORVETTE", "REPAIR CORVETTE", "SCOUT", "INTERCEPTOR", "ATTACK BOMBER", "DEFENDER",
    "DEFENSE FIGHTER", "CLOAKED FIGHTER", "SWARMER", "ADVANCED SWARMER", "UNKNOWN HULL",
]
RESOURCES = ["RU's Started", "RU's Collected", "RU's Spent", "RU's Given", "RU's Received",
             "RU's Injected", "RU's via Bounties", "RU's Generated", "Current RU's", "RU's Lost"]
NAMES = ["Ann", "Bo", "Kharak", "Zed", "R&D", "Mira Vela", "Rémy", "Ødegård", "Tiir",
         "Sajuuk", "x", "", "A very long name of a commander of a fleet"]


def number(rng):
    pick = rng.random()
    if pick < 0.70:
        return str(rng.randrange(0, 20000))
    if pick < 0.78:
        return str(rng.randrange(0, 2**31))
    if pick < 0.84:
        return "-" + str(rng.randrange(0, 5000))
    if pick < 0.88:
        return str(rng.randrange(2**31, 2**40))
    if pick < 0.92:
        return " " + str(rng.randrange(0, 999)) + "x"
    if pick < 0.96:
        return ""
    return str(rng.randrange(0, 99)) + "." + str(rng.randrange(0, 9))


def player_block(rng, number_of_player):
    lines = ["Player Name: " + rng.choice(NAMES),
             "Player Number: " + str(number_of_player),
             "Time Of Death: " + number(rng)]
    for resource in RESOURCES:
        if rng.random() < 0.9:
            line = resource + ": " + number(rng)
            if rng.random() < 0.1:
                line += "  WARNING: more spent than started and collected"
            lines.append(line)
    for victim in range(rng.randrange(0, 10)):
        lines.append("Total Damage to Player " + str(rng.choice([victim, victim, 12, -1])) +
                     ": " + number(rng))
    if rng.random() < 0.5:
        lines.append("Total Damage: " + number(rng))
    for section in ["Total Acquired Ships", "Total Acquired Ships By Class", "Total Kills",
                    "Total Losses"]:
        if rng.random() < 0.15:
            continue
        lines.append(section + ": " + number(rng))
        for ship in rng.sample(SHIPS, rng.randrange(0, 12)):
            lines.append(ship + ": " + number(rng))
        if rng.random() < 0.2:
            lines.append("MOTHERSHIP: " + number(rng))  # a second mothership line
            lines.append("SCOUT: " + number(rng))
        if rng.random() < 0.3:
            lines.append("_" * 40)
    if rng.random() < 0.2:
        rng.shuffle(lines)
    return lines


def game_file(rng):
    players = rng.choice([0, 1, 2, 2, 3, 4, 4, 6, 8, 9])
    lines = ["Homeworld End Game Statistics", "Game Type: Multiplayer Skirmish",
             "Number Of Players: " + str(players), "Game Duration: " + number(rng), ""]
    for p in range(players):
        lines += player_block(rng, p)
        lines.append("_" * 40)
        lines.append("")
    if rng.random() < 0.1:
        lines.append("\x00\x01 noise \x7f")
    lines.append("End Of Statistics")
    text = rng.choice(["\r\n", "\r\n", "\n", "\r"]).join(lines) + rng.choice(["\r\n", ""])
    if rng.random() < 0.25:
        return text.encode("cp1252", errors="replace")
    return text.encode("utf-8")


def main():
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 18)
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        if i % 7 == 3:
            name = "P%03d_DIED_STATS.txt" % i
        else:
            name = "game_%03d.txt" % i
        with open(os.path.join(folder, name), "wb") as out:
            out.write(game_file(rng))
        # A fixed time, so the history's listing is the same in both runs.
        os.utime(os.path.join(folder, name), (1735732800 + i * 1800, 1735732800 + i * 1800))


if __name__ == "__main__":
    main()
