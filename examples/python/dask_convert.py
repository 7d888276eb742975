#!/usr/bin/env python3
"""Converts a column of a CSV file with Dask, across a local cluster of worker
processes, and checks that the result equals the one-process result.

    PYTHONPATH=build/ci/python /usr/bin/python3 examples/python/dask_convert.py \\
        examples/python/distances.csv --column miles --from mile --to km

The column is read as text, never as float, so every amount reaches Borvale
exactly; each partition is converted by borvale.convert_many in whichever
worker holds it, and comes back as exact decimal text. The workers share
nothing: each imports borvale itself. On a real cluster only the Client
changes (see the README, "Python on a cluster").

The converted column is written beside the others (--output, else
<input>-<to>.csv). Exit status 0 when the cluster's result equals the
one-process result, 1 when it does not.
"""

import argparse
import pathlib
import sys

import dask.dataframe as dd
import pandas as pd
from dask.distributed import Client, LocalCluster

import borvale


def convert_partition(amounts, from_units, to_units):
    """One partition of the column, converted: what each worker runs."""
    return pd.Series(borvale.convert_many(amounts, from_units, to_units, as_str=True), index=amounts.index,
                     dtype=object)


def read_text_columns(path, column, reader):
    # Text, not numbers: pandas would otherwise read 8.769590509356 as a float.
    return reader(path, dtype={column: str}, keep_default_na=False)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("input", type=pathlib.Path, help="the CSV file")
    parser.add_argument("--column", required=True, help="the column of amounts")
    parser.add_argument("--from", dest="from_units", required=True, help="their unit")
    parser.add_argument("--to", dest="to_units", required=True, help="the unit to convert to")
    parser.add_argument("--workers", type=int, default=2, help="worker processes (default 2)")
    parser.add_argument("--partitions", type=int, default=4, help="partitions of the file (default 4)")
    parser.add_argument("--output", type=pathlib.Path, help="where to write the result")
    args = parser.parse_args(argv)
    converted_column = f"{args.column}_{args.to_units}"
    output = args.output or args.input.with_name(f"{args.input.stem}-{args.to_units}.csv")

    # One process: the reference.
    whole = read_text_columns(args.input, args.column, pd.read_csv)
    expected = borvale.convert_many(whole[args.column], args.from_units, args.to_units, as_str=True)

    # The cluster: worker processes on this machine, listening on loopback only.
    blocksize = max(1, args.input.stat().st_size // args.partitions)
    with LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as client:
        frame = read_text_columns(str(args.input), args.column, lambda *a, **k: dd.read_csv(*a, blocksize=blocksize, **k))
        frame[converted_column] = frame[args.column].map_partitions(
            convert_partition, args.from_units, args.to_units, meta=(converted_column, object))
        result = frame.compute()
        workers = len(client.scheduler_info()["workers"])
        partitions = frame.npartitions

    result.to_csv(output, index=False)
    same = list(result[converted_column]) == expected
    print(f"{len(result)} values of {args.column} ({args.from_units} to {args.to_units}) in {partitions} partitions "
          f"on {workers} workers: {'equal to' if same else 'DIFFERENT FROM'} the one-process result; "
          f"written to {output}")
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
