#!/usr/bin/env python3
"""Writes resources/Sounds/info.wav: the information bar's notification sound.

Two soft sine tones a fifth apart (A5, then E6), each with a quick rise and a gentle decay, the
second starting while the first fades; 0.32 s in all, 22 050 Hz, mono, 16-bit. The output is the
same on every run, so the committed file can be checked by running this again.
"""
import math
import pathlib
import struct
import wave

RATE = 22050
LENGTH = 0.32  # seconds
PEAK = 0.30  # of full scale: a notification, not an alarm
# (start in seconds, frequency in Hz, length in seconds)
TONES = ((0.0, 880.0, 0.20), (0.11, 1318.51, 0.21))
RISE = 0.006  # seconds, so the tones start without a click


def envelope(t, length):
    if t < 0.0 or t >= length:
        return 0.0
    rise = min(1.0, t / RISE)
    # Decays to silence at the tone's end: an exponential fall shaped to reach zero.
    fall = (math.exp(-5.0 * t / length) - math.exp(-5.0)) / (1.0 - math.exp(-5.0))
    return rise * fall


def sample(i):
    t = i / RATE
    value = 0.0
    for start, frequency, length in TONES:
        local = t - start
        level = envelope(local, length)
        if level > 0.0:
            # A touch of the octave above makes the tone rounder than a bare sine.
            phase = 2.0 * math.pi * frequency * local
            value += level * (0.85 * math.sin(phase) + 0.15 * math.sin(2.0 * phase))
    return value * PEAK


def main():
    count = int(RATE * LENGTH)
    frames = b"".join(
        struct.pack("<h", max(-32768, min(32767, round(sample(i) * 32767)))) for i in range(count)
    )
    target = pathlib.Path(__file__).resolve().parent.parent / "resources" / "Sounds" / "info.wav"
    target.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(target), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    print(f"wrote {target} ({target.stat().st_size} bytes)")


if __name__ == "__main__":
    main()
