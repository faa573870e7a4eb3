"""Of a killed run: are the coins, the owned and selected weapons and the sound and vibration
switches on disk as the run's log last told them?

    stored_as_logged.py KILLED_LOG WHOLE_LOG PREFERENCES

PREFERENCES is the preferences as the store dump prints them (or missing: nothing stored yet).
The game tells a value ("Coins stored: 120") only once it is on disk, so the disk holds the
last value the killed run told, or, when the kill came between the write and its line, the
next value the whole replay told. Prints what differs and exits 1 when anything does.
"""

import json
import os
import re
import sys

LINE = re.compile(r"^Info: (.+?) stored: (.*)$")


def stored_values(preferences):
    ints = preferences.get("ints", {})
    strings = preferences.get("strings", {})
    return {
        "Coins": str(ints.get("Coin", 0)),
        "Inventory": strings.get("Inventory", '{"list":[]}'),
        "Selected mortar": strings.get("SelectedMortar", ""),
        "Selected anti-tank weapon": strings.get("SelectedAntiTank", ""),
        "Selected anti-air weapon": strings.get("SelectedAntiAir", ""),
        "Sound": "on" if ints.get("MutePreference", 0) == 0 else "off",
        "Vibration": "on" if ints.get("VbrtnPreference", 1) == 1 else "off",
    }


def told(log, names):
    values = {name: [] for name in names}
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = LINE.match(line.rstrip("\n"))
            if match and match.group(1) in values:
                values[match.group(1)].append(match.group(2))
    return values


def main(killed_log, whole_log, preferences_file):
    preferences = {}
    if os.path.exists(preferences_file):
        with open(preferences_file, encoding="utf-8") as file:
            preferences = json.load(file)
    on_disk = stored_values(preferences)
    killed = told(killed_log, on_disk)
    whole = told(whole_log, on_disk)
    wrong = []
    for name, stored in on_disk.items():
        seen, replay = killed[name], whole[name]
        if seen and stored == seen[-1]:
            continue
        # The write the kill came in: on disk, its line not yet written. Only where the run told
        # what the whole replay told up to there, so that the next line is the same write.
        in_flight = replay[len(seen)] if replay[: len(seen)] == seen and len(replay) > len(seen) else None
        if stored == in_flight:
            continue
        if not seen and stored == stored_values({})[name]:
            continue
        shown = seen[-1] if seen else None
        wrong.append(f"{name}: the log showed {shown or 'nothing'}, the disk holds {stored or 'nothing'}")
    if wrong:
        print("; ".join(wrong))
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print("usage: stored_as_logged.py KILLED_LOG WHOLE_LOG PREFERENCES", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
