// Money of Shop (@e)

package util;

public class Money {
  private long cents;
}
