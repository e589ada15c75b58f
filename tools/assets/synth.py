"""A small additive synthesiser."""

import subprocess

RATE = 32000
# The overtones of each wave, as (multiple of the pitch, strength, how much faster it dies away).
WAVES = {
    "sine": [(1, 1, 0)],
    "soft": [(1, 1, 0), (2, 0.25, 0), (3, 0.12, 0)],
    "reed": [(n, 1 / n ** 1.5, 0) for n in (1, 3, 5, 7)],
    "brass": [(n, 1 / n ** 1.2, 0) for n in range(1, 8)],
    "pluck": [(n, 1 / n ** 1.3, 5 * (n - 1)) for n in range(1, 7)],
    "bell": [(1, 1, 0), (2, 0.4, 4), (3.01, 0.2, 9), (4.2, 0.1, 16)],
    "motor": [(n / 2, (0.45 if n % 2 else 1) / n ** 0.9, 0) for n in range(1, 25)],
    "noise": [],
}


def noise(count, hertz, seed):
    """Rolls off above the pitch. It is made in the frequency domain, so its end joins its start."""
    import numpy

    spectrum = numpy.fft.rfft(numpy.random.RandomState(seed).standard_normal(count))
    pitches = numpy.fft.rfftfreq(count, 1 / RATE) / hertz
    samples = numpy.fft.irfft(spectrum * pitches / (0.15 + pitches) / (1 + pitches ** 3), count)
    return samples / numpy.abs(samples).max()


def play(note, seed, seamless):
    import numpy

    time = numpy.arange(round(note["len"] * RATE)) / RATE

    def whole_cycles(hertz, cycles=1):
        return round(hertz * note["len"] / cycles) * cycles / note["len"] if seamless else hertz

    if note["wave"] == "noise":
        samples = noise(len(time), note["hertz"], seed)
    else:
        hertz = whole_cycles(note["hertz"], 2) * note["slide"] ** (time / note["len"])
        phase = 2 * numpy.pi * numpy.cumsum(hertz) / RATE
        samples = sum(strength * numpy.sin(multiple * phase + multiple ** 2) * numpy.exp(-fading * time)
                      for multiple, strength, fading in WAVES[note["wave"]] if multiple * hertz.max() < RATE / 2)
    samples *= 1 - note["wobble"] * (1 + numpy.sin(2 * numpy.pi * whole_cycles(note["wobble-rate"]) * time)) / 2
    if not seamless:
        samples *= numpy.minimum(time / note["attack"], 1) * numpy.exp(-note["decay"] * time)
        samples *= numpy.minimum((note["len"] - time) / note["release"], 1)
    return samples * note["gain"]


def ogg(notes, loop_seconds, peak_decibels):
    """In a loop, what rings past the end sounds at the start, and a note as long as the loop never stops."""
    import numpy

    mix = numpy.zeros(round((loop_seconds or max(note["at"] + note["len"] for note in notes) + 0.01) * RATE))
    for seed, note in enumerate(notes):
        samples = play(note, seed, note["len"] == loop_seconds)
        numpy.add.at(mix, (round(note["at"] * RATE) + numpy.arange(len(samples))) % len(mix), samples)
    mix *= 10 ** (peak_decibels / 20) / numpy.abs(mix).max()
    command = ["oggenc", "--quiet", "--raw", "--raw-chan=1", f"--raw-rate={RATE}", "--quality=5", "--serial=1", "-"]
    return [subprocess.run(command, input=(mix * 32767).astype("<i2").tobytes(), capture_output=True, check=True).stdout]
