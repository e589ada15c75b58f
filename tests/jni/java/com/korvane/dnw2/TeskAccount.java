package com.korvane.dnw2;

/** The account service. */
public class TeskAccount {
    static boolean isConnected() { Harness.record(); return true; }
    static boolean isGoogleConnected() { Harness.record(); return true; }
    static boolean isFacebookConnected() { Harness.record(); return true; }
    static boolean isEmailConnected() { Harness.record(); return true; }

    static void connectWithFacebook() { Harness.record(); }
    static void connectWithGoogle() { Harness.record(); }
    static void connectWithEmail(String address) { Harness.record(address); }
    static void disconnectTeskAccount() { Harness.record(); }
    static void disconnectGoogle() { Harness.record(); }
    static void disconnectFacebook() { Harness.record(); }
    static void disconnectEmail() { Harness.record(); }
    static void validateDeviceWithCode(String code) { Harness.record(code); }
    static void updatePrivateData(int slot, String value) { Harness.record(slot, value); }
    static void updatePublicData(int slot, String value) { Harness.record(slot, value); }
    static void commitData() { Harness.record(); }
    static void fetchPrivateData(int slot) { Harness.record(slot); }
    static void fetchPublicData(int slot) { Harness.record(slot); }
    static void fetchFriendsPublicData(int slot) { Harness.record(slot); }
}
