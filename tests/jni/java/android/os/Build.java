package android.os;

/** Stands in for the three fields that the game reads about its device. */
public class Build {
    public static final String MANUFACTURER = "Dune";
    public static final String MODEL = "Slate 7";

    public static class VERSION {
        public static final String RELEASE = "9.1";
    }
}
