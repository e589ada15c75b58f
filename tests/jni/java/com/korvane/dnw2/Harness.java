package com.korvane.dnw2;

import java.lang.reflect.Array;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import java.util.Map;
import java.util.TreeMap;

/** The Java half of the tests: it records the game's calls, and makes the calls that come from Java threads. */
public class Harness {
    private static final StringBuffer calls = new StringBuffer();
    private static volatile boolean throwing;

    public static void load(String library) {
        System.load(library);
    }

    public static void runTests() {
        System.exit(runNativeTests());
    }

    private static native int runNativeTests();

    /** With zeros and nulls. An entry that the library lacks throws. */
    public static void callEveryEntry() throws ReflectiveOperationException {
        for (Method entry : AppActivity.class.getDeclaredMethods()) {
            if (Modifier.isNative(entry.getModifiers()))
                entry.invoke(null, Arrays.stream(entry.getParameterTypes()).map(Harness::zeroOf).toArray());
        }
        if (AppActivity.getVideoGroupCount() != 3)
            throw new AssertionError("there are three video groups");
    }

    private static Object zeroOf(Class<?> type) {
        return Array.get(Array.newInstance(type, 1), 0);
    }

    /** Adds a line such as "shareText[title, text]" for the calling method. */
    public static void record(Object... arguments) {
        if (throwing)
            throw new IllegalStateException("as the test has asked");
        Object[] sorted = Arrays.stream(arguments).map(a -> a instanceof Map<?, ?> map ? new TreeMap<>(map) : a).toArray();
        calls.append(new Throwable().getStackTrace()[1].getMethodName() + Arrays.deepToString(sorted) + "\n");
    }

    static String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    static void toggleThrowing() {
        throwing = !throwing;
    }

    static void answerFromAnotherThread() throws InterruptedException {
        Thread thread = new Thread(() -> {
            AppActivity.notifyVideoAdStarted();
            AppActivity.onDataRead(0, 4, null, "caf\u00e9 \ud83c\udfc1 \ud83c \0!");
            AppActivity.notifyVideoAdRewardReceived(25);
            AppActivity.onIapPriceUpdate("dear", 5_000_000_000L, "5\u00a0000 \u20a9", "KRW");
            AppActivity.notifyVideoAdCompleted();
        });
        thread.start();
        thread.join();
    }
}
