package com.korvane.billing;

import com.korvane.dnw2.Harness;

/** The store. */
public class BillingHandler {
    static void setupIaps(String[] ids, int[] gemAmounts) { Harness.record(ids, gemAmounts); }
}
