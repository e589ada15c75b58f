import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Launcher JAR LIBRARY METHOD: loads the app as a phone does, through a class loader of its own that native threads
 * cannot see, and runs a method of its harness.
 */
public class Launcher {
    public static void main(String[] arguments) throws Exception {
        ClassLoader loader = new URLClassLoader(new URL[] {new File(arguments[0]).toURI().toURL()});
        Class<?> harness = loader.loadClass("com.korvane.dnw2.Harness");
        harness.getMethod("load", String.class).invoke(null, arguments[1]);
        harness.getMethod(arguments[2]).invoke(null);
    }
}
