#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Writes the performance report from the raw output of one run of bench/run.sh.

  report.py RESULTS TEMPLATE OUTPUT

RESULTS is the run's results folder; TEMPLATE is the report's text with ${name} for each
figure and "<!-- when name -->" ... "<!-- end -->" around the paragraphs that hold only when
a verdict goes one way. Every figure comes from RESULTS: nothing is carried over from an
earlier run.
"""
import os
import re
import string
import sys
from pathlib import Path

# The peak resident memory of sgt-puzzles' Solo, the stretch goal of the game's.
SOLO_HWM_KIB = 27392
FILE_CASES = ("typical", "header-1g", "board-100m", "million-lines")


# ---- reading the results -------------------------------------------------------------------

def field(line, key):
    """The value of key=value in a line of results; the last one when there are several."""
    found = re.findall(rf"(?:^|\s){re.escape(key)}=(\S*)", line)
    return found[-1] if found else ""


def lines_with(path, prefix):
    return [line for line in Path(path).read_text().splitlines() if line.startswith(prefix)]


def key_values(path):
    values = {}
    for line in Path(path).read_text().splitlines():
        key, _, value = line.partition("=")
        values.setdefault(key, value)
    return values


def median(values):
    """The middle value, the lower of the two middle ones for an even count, as written."""
    if not values:
        return "0"
    ordered = sorted(values, key=float)
    return ordered[(len(ordered) + 1) // 2 - 1]


def runs(values):
    return " ".join(values)


# ---- formatting ---------------------------------------------------------------------------

def ratio(a, b):
    a, b = float(a), float(b)
    return f"{a / b if b > 0 else 0:.2f}"


def ms(us):
    us = float(us)
    return f"{us / 1000:.2f}" if us < 10000 else f"{us / 1000:.1f}"


def mib(kib):
    return f"{float(kib) / 1024:.1f}"


def verdict(met):
    return "met" if met else "**not met**"


def at_most(value, limit):
    return float(value) <= float(limit)


# ---- the figures --------------------------------------------------------------------------

def startup_figures(results):
    lines = Path(results, "startup.txt").read_text().splitlines()

    def values(program, key):
        return [field(line, key) for line in lines if line.startswith(f"program={program} ")]

    figures = {}
    medians = {}
    keys = (("map_us", "map"), ("paint_us", "paint"), ("hwm_kib", "hwm"), ("rss_kib", "idle"),
            ("cpu_us", "cpu"))
    for program, name in (("velkaro", "velkaro"), ("textfloor", "text"), ("floor", "floor")):
        for key, short in keys:
            medians[f"{name}_{short}"] = median(values(program, key))
        medians[f"{name}_after_map"] = median(
            [str(int(paint) - int(mapped)) for paint, mapped in
             zip(values(program, "paint_us"), values(program, "map_us"))])
        for key, short in keys:
            figures[f"{name}_{short}_runs"] = runs(values(program, key))
    for name in ("velkaro", "text", "floor"):
        figures[f"{name}_map"] = ms(medians[f"{name}_map"])
        figures[f"{name}_paint"] = ms(medians[f"{name}_paint"])
        figures[f"{name}_after_map"] = ms(medians[f"{name}_after_map"])
        figures[f"{name}_hwm"] = mib(medians[f"{name}_hwm"])
        figures[f"{name}_idle"] = mib(medians[f"{name}_idle"])
        figures[f"{name}_cpu"] = ms(medians[f"{name}_cpu"])
    # Each round's game against the text floor of the same round, then the median of those.
    game_paint, text_paint = values("velkaro", "paint_us"), values("textfloor", "paint_us")
    round_ratios = sorted(float(ours) / float(theirs)
                          for ours, theirs in zip(game_paint, text_paint))
    figures["paint_round_ratio"] = f"{round_ratios[(len(round_ratios) + 1) // 2 - 1]:.2f}"
    figures["paint_round_range"] = f"{round_ratios[0]:.2f}-{round_ratios[-1]:.2f}"
    for short, name in (("map", "time"), ("paint", "paint"), ("hwm", "rss"), ("idle", "idle"),
                        ("cpu", "cpu")):
        figures[f"{name}_ratio"] = ratio(medians[f"velkaro_{short}"], medians[f"text_{short}"])
        figures[f"empty_{name}_ratio"] = ratio(medians[f"velkaro_{short}"],
                                               medians[f"floor_{short}"])
    time_met = at_most(figures["paint_ratio"], 1.00)
    memory_met = at_most(figures["rss_ratio"], 1.00)
    figures.update(
        time_verdict=verdict(time_met), rss_verdict=verdict(memory_met),
        solo_verdict=verdict(at_most(medians["velkaro_hwm"], SOLO_HWM_KIB)))
    conditions = {"time_met": time_met, "time_not_met": not time_met,
                  "memory_met": memory_met, "memory_not_met": not memory_met}
    return figures, conditions


def launcher_figures(results):
    lines = Path(results, "launcher.txt").read_text().splitlines()

    def values(program):
        return [field(line, "map_us") for line in lines if line.startswith(f"program={program} ")]

    figures, medians = {}, {}
    for program in ("game", "warm", "first"):
        medians[program] = median(values(program))
        figures[f"launcher_{program}_map"] = ms(medians[program])
        figures[f"launcher_{program}_runs"] = runs(values(program))
    figures["launcher_warm_ratio"] = ratio(medians["warm"], medians["game"])
    figures["launcher_first_ratio"] = ratio(medians["first"], medians["game"])
    warm_met = at_most(figures["launcher_warm_ratio"], 1.10)
    first_met = at_most(figures["launcher_first_ratio"], 2.00)
    figures.update(launcher_warm_verdict=verdict(warm_met),
                   launcher_first_verdict=verdict(first_met))
    return figures, {"launcher_warm_not_met": not warm_met}
def wine_figures(results):
    path = Path(results, "wine.txt")
    if not path.exists():
        return {"wine_table": "", "wine_raw": "", "wine_ratio": "-", "win32_ratio": "-",
                "wine_verdict": "not measured (no Windows build)", "qt_win32_ratio": "-"}, {
                    "wine": False, "no_wine": True}
    lines = path.read_text().splitlines()

    def values(program, key):
        return [field(line, key) for line in lines if line.startswith(f"program={program} ")]

    rows, raw, medians = [], [], {}
    for program, title in (("velkaro", "velkaro.exe"), ("qtfloor", "Qt text floor"),
                           ("win32floor", "plain Win32 window")):
        medians[program] = median(values(program, "paint_us"))
        rows.append(f"| {title} | {ms(median(values(program, 'map_us')))} ms | "
                    f"{ms(medians[program])} ms | {mib(median(values(program, 'hwm_kib')))} MiB | "
                    f"{ms(median(values(program, 'cpu_us')))} ms |")
        raw.append(f"- {title}: paint us {runs(values(program, 'paint_us'))}")
    wine_ratio = ratio(medians["velkaro"], medians["qtfloor"])
    return {
        "wine_table": "\n".join(rows),
        "wine_raw": "\n".join(raw),
        "wine_ratio": wine_ratio,
        "win32_ratio": ratio(medians["velkaro"], medians["win32floor"]),
        "qt_win32_ratio": ratio(medians["qtfloor"], medians["win32floor"]),
        "wine_verdict": verdict(at_most(wine_ratio, 1.05)),
    }, {"wine": True, "no_wine": False}


def file_floor_figures(results):
    lines = Path(results, "files.txt").read_text().splitlines()
    load = next((line for line in lines if line.startswith("case=load-floor ")), "")
    saves = {field(line, "op"): line for line in lines if line.startswith("case=save-calls ")}
    game, plain = saves.get("game-saves", ""), saves.get("plain-saves", "")
    load_ratio = ratio(field(load, "load_us"), field(load, "plain_us"))
    calls_ratio = ratio(field(game, "later_calls"), field(plain, "later_calls"))
    return {
        "load_floor_reads": field(load, "reads"),
        "load_floor_us": field(load, "load_us"),
        "plain_read_us": field(load, "plain_us"),
        "load_floor_ratio": load_ratio,
        "load_floor_blocks": field(load, "load_blocks_us").replace(",", " "),
        "plain_read_blocks": field(load, "plain_blocks_us").replace(",", " "),
        "load_floor_verdict": verdict(at_most(load_ratio, 2.0)),
        "game_first_calls": field(game, "first_calls"),
        "game_later_calls": field(game, "later_calls"),
        "plain_calls": field(plain, "later_calls"),
        "save_calls_ratio": calls_ratio,
        "game_first_call_names": field(game, "first").replace(",", ", "),
        "game_later_call_names": field(game, "later").replace(",", ", "),
        "plain_call_names": field(plain, "later").replace(",", ", "),
    }, {}


def first_use_figures(results):
    lines = Path(results, "firstuse.txt").read_text().splitlines()
    figures = {}
    medians = {}
    for what, name in (("key", "first_key"), ("digit", "first_digit"), ("menu", "first_menu"),
                       ("about", "first_about"), ("load", "first_load"),
                       ("save", "first_save"), ("floor-dialog", "floor_dialog")):
        values = [field(line, "us") for line in lines if line.startswith(f"what={what} ")]
        medians[name] = median(values)
        figures[name] = ms(medians[name])
        figures[f"{name}_runs"] = runs(values)
    figures["load_ratio"] = ratio(medians["first_load"], medians["floor_dialog"])
    figures["save_ratio"] = ratio(medians["first_save"], medians["floor_dialog"])
    load_met = at_most(figures["load_ratio"], 1.50)
    save_met = at_most(figures["save_ratio"], 1.50)
    figures.update(load_verdict=verdict(load_met), save_verdict=verdict(save_met))
    met = load_met and save_met
    return figures, {"dialogs_met": met, "dialogs_not_met": not met}


def mapped_files(path):
    files = set()
    for line in Path(path).read_text().splitlines():
        parts = line.split()
        if len(parts) >= 6 and parts[5].startswith("/"):
            files.add(parts[5])
    return sorted(files)


def mapped_libraries(path):
    return [name for name in mapped_files(path) if ".so" in name]


def disk_kib(paths):
    total = 0
    for path in paths:
        try:
            total += os.stat(path).st_blocks // 2
        except OSError:
            pass
    return total


def resident_by_file(path):
    """Resident KiB (and the anonymous part of it) of each mapped file in an smaps copy; the
    program's own file is named "the program", the heap, the stack and unnamed memory by
    their bracketed names."""
    resident = {}
    name = None
    for line in Path(path).read_text().splitlines():
        parts = line.split()
        if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
            name = parts[5] if len(parts) > 5 else "[anonymous]"
            if name.endswith(("/velkaro", "/velkaro-text-floor")):
                name = "the program"
            resident.setdefault(name, [0, 0])
        elif parts and parts[0] in ("Rss:", "Anonymous:") and name is not None:
            resident[name][0 if parts[0] == "Rss:" else 1] += int(parts[1])
    return resident


def memory_figures(results):
    game = resident_by_file(Path(results, "maps.velkaro.smaps"))
    floor = resident_by_file(Path(results, "maps.textfloor.smaps"))
    differences = sorted(((game.get(name, [0, 0])[0] - floor.get(name, [0, 0])[0], name)
                          for name in set(game) | set(floor)), reverse=True)
    rows = [f"| {name} | {game.get(name, [0, 0])[0]} | {floor.get(name, [0, 0])[0]} | "
            f"{difference:+d} | {game.get(name, [0, 0])[1]} |"
            for difference, name in differences if difference >= 16]
    return {
        "resident_table": "\n".join(rows),
        "resident_game": str(sum(value[0] for value in game.values())),
        "resident_floor": str(sum(value[0] for value in floor.values())),
        "resident_smaller": str(sum(-d for d, _ in differences if d < 0)),
    }, {}


def binary_figures(results):
    game_maps = Path(results, "maps.velkaro")
    text_maps = Path(results, "maps.textfloor")
    game_files, text_files = mapped_files(game_maps), mapped_files(text_maps)
    game_libraries = mapped_libraries(game_maps)
    only_text = sorted(set(text_files) - set(game_files))
    binary = Path(results, "binary.txt").read_text().splitlines()
    needed = [line.split("=", 1)[1] for line in binary if line.startswith("needed=libQt6")]
    sizes = {key: value for key, value in (line.split("=", 1) for line in binary)
             if key.endswith("_bytes")}
    modules_met = needed == ["libQt6Widgets.so.6", "libQt6Gui.so.6", "libQt6Core.so.6"]
    figures = {
        "velkaro_libs": str(len(game_libraries)),
        "velkaro_libs_kib": str(disk_kib(game_libraries)),
        "text_libs": str(len(mapped_libraries(text_maps))),
        "only_velkaro": "\n".join(sorted(set(game_files) - set(text_files))),
        "only_text": "\n".join(only_text),
        "qt_needed": " ".join(needed),
        "qt_needed_count": str(len(needed)),
        "modules_verdict": verdict(modules_met),
        "qt_mapped": " ".join(os.path.basename(name) for name in game_libraries
                              if os.path.basename(name).startswith("libQt6")),
        "qt_plugins": " ".join(name.split("/qt6/plugins/", 1)[1] for name in game_libraries
                               if "/qt6/plugins/" in name),
        "velkaro_libraries": "\n".join(game_libraries),
        **sizes,
    }
    return figures, {"only_text": bool(only_text)}


def file_figures(results):
    lines = Path(results, "files.txt").read_text().splitlines()

    def line_of(case, op):
        pattern = re.compile(rf"^case={re.escape(case)} .* op={op} ")
        return next((line for line in lines if pattern.match(line)), "")

    typical_load, typical_save = line_of("typical", "load"), line_of("typical", "save")
    typical_save_us = field(typical_save, "median_us")
    typical_own_us = field(typical_save, "own_us")
    load_rows, save_rows, raw = [], [], []
    growths, load_ratios, save_ratios = [0], [0.0], [0.0]
    for case in FILE_CASES:
        load, save = line_of(case, "load"), line_of(case, "save")
        description = re.search(r'desc="([^"]*)"', load)
        description = description.group(1) if description else case
        load_us, cat_us = field(load, "median_us"), field(load, "cat_us")
        save_us, own_us = field(save, "median_us"), field(save, "own_us")
        load_delta = int(field(load, "hwm_kib")) - int(field(typical_load, "hwm_kib"))
        save_delta = int(field(save, "hwm_kib")) - int(field(typical_save, "hwm_kib"))
        load_ratio, save_ratio = ratio(load_us, cat_us), ratio(save_us, typical_save_us)
        growths += [load_delta, save_delta]
        load_ratios.append(float(load_ratio))
        save_ratios.append(float(save_ratio))
        load_rows.append(
            f"| {description} | {field(load, 'bytes')} | {ms(load_us)} | {ms(cat_us)} | "
            f"{load_ratio} | {mib(field(load, 'hwm_kib'))} | {load_delta} |")
        save_rows.append(
            f"| {description} | {ms(save_us)} | {save_ratio} | {ms(own_us)} | "
            f"{ratio(own_us, typical_own_us)} | {ms(field(save, 'release_us'))} | "
            f"{mib(field(save, 'hwm_kib'))} | {save_delta} |")
        raw.append(
            f"- {case}: load {field(load, 'runs_us')}, cat {field(load, 'cat_runs_us')}; "
            f"save {field(save, 'runs_us')}, own part {field(save, 'own_runs_us')}, "
            f"release {field(save, 'release_runs_us')}")
    memory_met = max(growths) <= 1024
    load_met = max(load_ratios) <= 1.2
    save_met = max(save_ratios) <= 1.2
    figures = {
        "files_table": "\n".join(load_rows),
        "files_save_table": "\n".join(save_rows),
        "files_raw": "\n".join(raw),
        "largest_growth": str(max(growths)),
        "largest_load_ratio": f"{max(load_ratios):.2f}" if max(load_ratios) else "0",
        "largest_save_ratio": f"{max(save_ratios):.2f}" if max(save_ratios) else "0",
        "files_memory_verdict": verdict(memory_met),
        "files_load_verdict": verdict(load_met),
        "files_save_verdict": verdict(save_met),
    }
    return figures, {"files_save_not_met": not save_met}


def key_figures(results):
    def summaries(name):
        return [line for path in sorted(Path(results).glob(f"{name}.*.txt"))
                for line in lines_with(path, "summary ")]

    def blocks(path):
        return lines_with(Path(results, path), "block=")

    game, floor = summaries("keys"), summaries("keys-floor")
    per_event = median([field(line, "cpu_us_per_event") for line in game])
    floor_per_event = median([field(line, "cpu_us_per_event") for line in floor])
    growth = median([field(line, "growth") for line in game])
    first_round = lines_with(Path(results, "keys.1.txt"), "summary ")[0]
    keys_ratio = ratio(per_event, floor_per_event)
    met = at_most(keys_ratio, 1.00)
    rows = [
        f"| {field(ours, 'block')} | {field(ours, 'events')} | {field(ours, 'cpu_us_per_event')} | "
        f"{field(ours, 'paints')} | {field(theirs, 'cpu_us_per_event')} | {field(theirs, 'paints')} |"
        for ours, theirs in zip(blocks("keys.1.txt"), blocks("keys-floor.1.txt"))]
    figures = {
        "keys_per_event": per_event,
        "keys_floor_per_event": floor_per_event,
        "keys_ratio": keys_ratio,
        "keys_growth": growth,
        "keys_floor_growth": median([field(line, "growth") for line in floor]),
        "keys_wall": median([field(line, "wall_us_per_event") for line in game]),
        "keys_rounds": runs([field(line, "cpu_us_per_event") for line in game]),
        "keys_floor_rounds": runs([field(line, "cpu_us_per_event") for line in floor]),
        "keys_paints": field(first_round, "grid_paints"),
        "keys_cells": field(first_round, "cells_drawn"),
        "keys_blocks": "\n".join(rows),
        "keys_verdict": verdict(met) + ("" if at_most(growth, 1.2) else ", **grows**"),
    }
    return figures, {"keys_met": met, "keys_not_met": not met}


def run_figures(results):
    run = key_values(Path(results, "run.txt"))
    changes = int(run.get("changes", "0") or 0)
    figures = {key: run.get(key, "unknown") for key in (
        "commit", "date", "cpu", "cores", "system", "kernel", "qt", "compiler", "filesystem",
        "startup_runs", "launcher_runs", "first_use_runs", "key_events", "key_rounds")}
    figures["memory"] = f"{int(run.get('memory_kib', '0')) / 1048576:.1f} GiB"
    figures["changes_note"] = (f" with {changes} changed files in src/ and bench/"
                               if changes else "")
    figures["key_block_events"] = str(int(run.get("key_events", "0")) // 10)
    return figures, {}


# ---- the report ---------------------------------------------------------------------------

def keep_what_holds(text, conditions):
    """Drops each "when" block whose condition does not hold, and the markers of the rest."""
    block = re.compile(r"<!-- when (\w+) -->\n(.*?)<!-- end -->\n", re.DOTALL)

    def kept(match):
        if match.group(1) not in conditions:
            sys.exit(f"the template asks for an unknown condition: {match.group(1)}")
        return match.group(2) if conditions[match.group(1)] else ""

    return block.sub(kept, text)


def main(results, template, output):
    figures, conditions = {}, {}
    for part in (run_figures, startup_figures, launcher_figures, wine_figures, first_use_figures,
                 file_figures, file_floor_figures, key_figures, binary_figures, memory_figures):
        part_figures, part_conditions = part(results)
        figures.update(part_figures)
        conditions.update(part_conditions)
    text = keep_what_holds(Path(template).read_text(), conditions)
    # A blank line left where a block was dropped beside another blank line.
    text = re.sub(r"\n{3,}", "\n\n", string.Template(text).substitute(figures))
    Path(output).write_text(text)
    print(f"Wrote {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
