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
    "wood": [(1, 1, 0), (4, 0.3, 24), (9.2, 0.06, 60)],
    "metal": [(1, 1, 0), (1.47, 0.8, 3), (2.09, 0.7, 6), (2.56, 0.5, 9), (3.71, 0.35, 14), (5.4, 0.2, 22)],
    "noise": [],
    "breath": [],
}
# How strong each noise is at a multiple of its pitch: all that lies below it, or a band around it.
NOISES = {
    "noise": lambda pitches: pitches / (0.15 + pitches) / (1 + pitches ** 3),
    "breath": lambda pitches: (pitches / (1 + pitches ** 2)) ** 8,
}
NOISE_TAKES = 5
ROOM_SECONDS = 0.9


def noise(kind, count, hertz, seed):
    """It is made in the frequency domain, so its end joins its start."""
    import numpy

    spectrum = numpy.fft.rfft(numpy.random.RandomState(seed).standard_normal(count))
    samples = numpy.fft.irfft(spectrum * NOISES[kind](numpy.fft.rfftfreq(count, 1 / RATE) / hertz), count)
    return samples / numpy.abs(samples).max()


def play(note, seed, seamless):
    import numpy

    time = numpy.arange(round(note["len"] * RATE)) / RATE

    def whole_cycles(hertz, cycles=1):
        return round(hertz * note["len"] / cycles) * cycles / note["len"] if seamless else hertz

    slide = note["slide"] ** (time / note["len"])
    if note["wave"] in NOISES:
        steady = noise(note["wave"], len(time), note["hertz"], seed)
        samples = numpy.interp(numpy.cumsum(slide), numpy.arange(len(time)), steady, period=len(time))
    else:
        hertz = whole_cycles(note["hertz"], 2) * slide
        phase = 2 * numpy.pi * numpy.cumsum(hertz) / RATE
        samples = sum(strength * numpy.sin(multiple * phase + multiple ** 2) * numpy.exp(-fading * time)
                      for multiple, strength, fading in WAVES[note["wave"]] if multiple * hertz.max() < RATE / 2)
    samples *= 1 - note["wobble"] * (1 + numpy.sin(2 * numpy.pi * whole_cycles(note["wobble-rate"]) * time)) / 2
    if not seamless:
        samples *= numpy.minimum(time / note["attack"], 1) * numpy.exp(-note["decay"] * time)
        samples *= numpy.minimum((note["len"] - time) / note["release"], 1)
    return samples * note["gain"]


def echoes(samples):
    """What a small room gives back of them, as loud as they are. The end rings on into the start."""
    import numpy

    time = numpy.arange(round(ROOM_SECONDS * RATE)) / RATE
    room = noise("noise", len(time), 3000, 0) * numpy.minimum(time / 0.03, 1) * 0.001 ** (time / ROOM_SECONDS)
    # The transform is quick only for a round size, so the end is folded over afterwards.
    size = 1 << (len(samples) + len(room)).bit_length()
    heard = numpy.fft.irfft(numpy.fft.rfft(samples, size) * numpy.fft.rfft(room, size))
    wet = heard[:len(samples)]
    wet[:len(room)] += heard[len(samples):len(samples) + len(room)]
    return wet * samples.std() / wet.std()


def mixed(notes, loop_seconds, room):
    """In a loop, what rings past the end sounds at the start, and a note as long as the loop never stops."""
    import numpy

    tail = ROOM_SECONDS if room else 0.01
    mix = numpy.zeros(round((loop_seconds or max(note["at"] + note["len"] for note in notes) + tail) * RATE))
    played = {}
    for seed, note in enumerate(notes):
        # A tone is the same wherever it stands; a noise comes in a few takes.
        take = (*{**note, "at": 0}.values(), seed % NOISE_TAKES if note["wave"] in NOISES else 0)
        if take not in played:
            played[take] = play(note, seed, note["len"] == loop_seconds)
        mix[(round(note["at"] * RATE) + numpy.arange(len(played[take]))) % len(mix)] += played[take]
    return mix + room * echoes(mix) if room else mix


def ogg(notes, loop_seconds, peak_decibels, room):
    import numpy

    mix = mixed(notes, loop_seconds, room)
    mix *= 10 ** (peak_decibels / 20) / numpy.abs(mix).max()
    # The encoder is least exact at the two ends, which in a short loop would be heard as a tick.
    quality = 10 if 0 < loop_seconds < 5 else 5
    command = ["oggenc", "--quiet", "--raw", "--raw-chan=1", f"--raw-rate={RATE}", f"--quality={quality}", "--serial=1", "-"]
    return [subprocess.run(command, input=(mix * 32767).astype("<i2").tobytes(), capture_output=True, check=True).stdout]
