#!/usr/bin/env python3
"""Writes resources/znaky.dat: the 327-byte character order of the catalogue's sorted lists.

Every code page 1250 byte appears exactly once in the first 256 positions, 0 first, so the
comparison is a total order: control bytes, blanks, punctuation and symbols, digits, then the
letters in Czech alphabetical order with upper and lower case interleaved (A a Á á B b ...).
The rest of the table is zero and never decides anything.
"""
import pathlib
import sys

LETTERS = (
    "AaÁáÄäÂâĂăĄą" "Bb" "CcĆćÇçČč" "DdĎďĐđ" "EeÉéĚěËëĘę" "Ff" "Gg" "Hh" "IiÍíÎî" "Jj" "Kk"
    "LlĹĺĽľŁł" "Mm" "NnŃńŇň" "OoÓóÔôÖöŐő" "Pp" "Qq" "RrŔŕŘř" "SsŚśŠšŞşß" "TtŤťŢţ"
    "UuÚúŮůÜüŰű" "Vv" "Ww" "Xx" "YyÝý" "ZzŹźŽžŻż"
)
PUNCTUATION = (
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"
    "‚„…†‡‰‹‘’“”•–—™›ˇ˘¤¦§¨©«¬®°±˛´µ¶·¸»˝×÷˙€"
)


def byte(ch):
    return ch.encode("cp1250")[0]


def main():
    order = [0]
    order += list(range(0x01, 0x20)) + [0x7F, 0x81, 0x83, 0x88, 0x90, 0x98]
    order += [0x20, 0xA0, 0xAD]
    order += [byte(c) for c in PUNCTUATION]
    order += [byte(c) for c in "0123456789"]
    order += [byte(c) for c in LETTERS]
    if sorted(order) != list(range(256)):
        missing = sorted(set(range(256)) - set(order))
        twice = sorted({b for b in order if order.count(b) > 1})
        sys.exit(f"table incomplete: missing {missing}, repeated {twice}")
    table = bytes(order) + bytes(327 - len(order))
    target = pathlib.Path(__file__).resolve().parent.parent / "resources" / "znaky.dat"
    target.write_bytes(table)
    print(f"wrote {target} ({len(table)} bytes)")


if __name__ == "__main__":
    main()
