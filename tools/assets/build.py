"""Builds the game's assets from their text sources; docs/assets.md describes the forms.

Each kind of source has a module whose jobs() says what to make. A job runs again only when its inputs or the tools
have changed, and outputs that no job makes any more are removed.
"""

import argparse
import concurrent.futures
import hashlib
import json
import sys
from pathlib import Path

from sources import SourceError


def digest(*parts):
    return hashlib.sha256(repr(parts).encode()).hexdigest()


def files_below(*folders):
    return sorted(path for folder in folders for path in folder.rglob("*") if path.is_file())


def collect_jobs(source):
    import copies, layouts, particles, pictures, scenes, sounds, terrain

    jobs = [job for kind in (sounds, pictures, layouts, particles, terrain, scenes, copies) for job in kind.jobs(source)]
    makers = {}
    for job in jobs:
        for output in job.outputs:
            if makers.setdefault(output, job) is not job:
                raise SourceError(job.place, f"{output} is also made by {makers[output].place}")
    return jobs


def run_job(job, out):
    for output, content in zip(job.outputs, job.make(*job.inputs), strict=True):
        (out / output).parent.mkdir(parents=True, exist_ok=True)
        (out / output).write_bytes(content)


def build(source, out, generated):
    tools = files_below(Path(__file__).parent, generated)
    stamp = digest([(str(path), path.stat().st_mtime_ns) for path in tools + files_below(source)])
    record_file = out.with_suffix(".json")
    record = json.loads(record_file.read_text()) if record_file.exists() else {"stamp": "", "made": {}}
    made = {output: key for output, key in record["made"].items() if (out / output).exists()}
    if stamp == record["stamp"] and made == record["made"]:
        return

    tool_key = digest([path.read_bytes() for path in tools])
    jobs = [(job, digest(tool_key, job.inputs)) for job in collect_jobs(source)]
    stale = [job for job, key in jobs if any(made.get(output) != key for output in job.outputs)]
    # Whatever is about to be overwritten counts as unmade until the build has succeeded.
    redone = {output for job in stale for output in job.outputs}
    out.mkdir(parents=True, exist_ok=True)
    record_file.write_text(json.dumps({"stamp": "", "made": {o: k for o, k in made.items() if o not in redone}}))
    with concurrent.futures.ProcessPoolExecutor() as pool:
        list(pool.map(run_job, stale, [out] * len(stale)))

    made = {output: key for job, key in jobs for output in job.outputs}
    for path in reversed(sorted(out.rglob("*"))):
        if path.is_file() and str(path.relative_to(out)) not in made:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()
    record_file.write_text(json.dumps({"stamp": stamp, "made": made}))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--generated", type=Path, required=True, help="the folder of the generated message classes")
    arguments = parser.parse_args()
    sys.path.append(str(arguments.generated))
    try:
        build(arguments.source, arguments.out, arguments.generated)
    except SourceError as error:
        sys.exit(f"{error.args[0]}: {error.args[1]}")


if __name__ == "__main__":
    main()
