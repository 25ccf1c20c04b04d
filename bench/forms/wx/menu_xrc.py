#!/usr/bin/env python3
"""Writes the XRC form of a command file's menu: one wxMenuBar "menubar", a wxMenu per titled
item, a wxMenuItem per command (named after its number), separators as they stand. Labels are
the item's own name or "Command N". Used by the menu benchmark to load the same menus through
the toolkit's resource loader.

    menu_xrc.py COMMANDS.cxml OUT.xrc
"""
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape


def items(menu, out, depth):
    pad = "  " * depth
    for item in menu.findall("Item"):
        command = int(item.get("command", "-1"))
        label = escape(item.get("name") or "Command %d" % command)
        sub = item.find("Submenu")
        if sub is not None:
            out.append('%s<object class="wxMenu" name="menu_%d_%d">' % (pad, command, len(out)))
            out.append("%s  <label>%s</label>" % (pad, label))
            items(sub, out, depth + 1)
            out.append("%s</object>" % pad)
        elif command == 10:
            out.append('%s<object class="separator"/>' % pad)
        else:
            out.append('%s<object class="wxMenuItem" name="ID_%d">' % (pad, command))
            out.append("%s  <label>%s</label>" % (pad, label))
            out.append("%s</object>" % pad)


def main():
    root = ET.parse(sys.argv[1]).getroot()
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<resource version="2.5.3.0">',
           '  <object class="wxMenuBar" name="menubar">']
    body = []
    items(root, body, 2)
    out += body
    out += ["  </object>", "</resource>", ""]
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
