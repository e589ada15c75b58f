"""Measures the built sounds as a listener would hear them, to be run by hand after changing a recipe.

    tools/assets/listen.py [--built build/assets] [--alike 0.93] [--closest 10]

For every sound of assets/sounds it decodes the built Ogg file and prints its length, peak and loudness; it marks one
that comes near full scale, one that is all but silent, a loop whose last sample does not lead into its first, and
pairs of different sounds whose spectrograms and envelopes are so alike that a player could not tell them apart.
With --closest it also lists the pairs that come nearest to that, to show how much room is left.
"""

import argparse
import io
import itertools
import pathlib
import subprocess
import sys
import wave

import numpy

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import sounds  # noqa: E402

LOUDEST_PEAK = -3  # dBFS
QUIETEST_RMS = -45  # dBFS
BANDS = numpy.geomspace(60, 15000, 25)
STRETCHES = 4
ENVELOPE_STEPS = 24


def decoded(path):
    """The samples from -1 to 1, and their rate."""
    data = subprocess.run(["oggdec", "--quiet", "--output", "-", str(path)], capture_output=True, check=True).stdout
    with wave.open(io.BytesIO(data)) as file:
        samples = numpy.frombuffer(file.readframes(file.getnframes()), "<i2").astype(float) / 32768
        return samples.reshape(-1, file.getnchannels()).mean(axis=1), file.getframerate()


def decibels(value):
    return 20 * numpy.log10(max(value, 1e-9))


def seam_jump(samples):
    """How far the step from the last sample to the first stands out from the steps inside the loop."""
    steps = numpy.abs(numpy.diff(samples))
    usual = numpy.percentile(steps, 99.9) or 1e-9
    return abs(samples[0] - samples[-1]) / usual


def fingerprint(samples, rate):
    """The loudness in bands of the spectrum in each stretch of the sound, and the loudness over time, each with its
    mean taken off: a rising and a falling sweep have the same spectrum as a whole, but not stretch by stretch."""
    stretches = []
    for part in numpy.array_split(samples, STRETCHES):
        spectrum = numpy.abs(numpy.fft.rfft(part * numpy.hanning(len(part))))
        hertz = numpy.fft.rfftfreq(len(part), 1 / rate)
        bands = [spectrum[(hertz >= low) & (hertz < high)] for low, high in itertools.pairwise(BANDS)]
        stretches.append([(band ** 2).mean() if len(band) else 0 for band in bands])
    levels = numpy.log10(numpy.array(stretches).ravel() + 1e-9)
    envelope = numpy.array([numpy.sqrt((part ** 2).mean()) for part in numpy.array_split(samples, ENVELOPE_STEPS)])
    envelope = numpy.log10(envelope + 1e-6)
    return levels - levels.mean(), envelope - envelope.mean()


def correlation(a, b):
    scale = numpy.linalg.norm(a) * numpy.linalg.norm(b)
    return float(a @ b / scale) if scale else 1.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = pathlib.Path(__file__).parents[2]
    parser.add_argument("--built", type=pathlib.Path, default=root / "build/assets")
    parser.add_argument("--alike", type=float, default=0.93, help="spectrograms and envelopes correlated at least this much")
    parser.add_argument("--closest", type=int, default=0, help="how many of the most alike pairs to list")
    options = parser.parse_args()

    faults = 0
    measured = {}
    for job in sounds.jobs(root / "assets"):
        name = job.outputs[0]
        loops = job.inputs[1] > 0
        samples, rate = decoded(options.built / name)
        peak = decibels(numpy.abs(samples).max())
        rms = decibels(numpy.sqrt((samples ** 2).mean()))
        marks = []
        if peak > LOUDEST_PEAK:
            marks.append("near full scale")
        if rms < QUIETEST_RMS:
            marks.append("all but silent")
        if loops and seam_jump(samples) > 1:
            marks.append(f"clicks at the seam ({seam_jump(samples):.1f} times the largest step)")
        faults += len(marks)
        print(f"{name:44} {len(samples) / rate:6.2f} s  peak {peak:6.1f}  rms {rms:6.1f}  {'loop' if loops else '    '}"
              f"  {'; '.join(marks)}")
        measured[name] = (fingerprint(samples, rate), len(samples) / rate)

    print()
    pairs = []
    for (first, ((bands1, envelope1), length1)), (second, ((bands2, envelope2), length2)) in itertools.combinations(
            measured.items(), 2):
        if 0.8 < length1 / length2 < 1.25:
            pairs.append((correlation(bands1, bands2), correlation(envelope1, envelope2), first, second))
    for spectra, envelopes, first, second in pairs:
        if spectra >= options.alike and envelopes >= options.alike:
            print(f"alike: {first} and {second} (spectrograms {spectra:.3f}, envelopes {envelopes:.3f})")
            faults += 1
    for spectra, envelopes, first, second in sorted(pairs, key=lambda pair: -min(pair[:2]))[:options.closest]:
        print(f"close: {first} and {second} (spectrograms {spectra:.3f}, envelopes {envelopes:.3f})")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
