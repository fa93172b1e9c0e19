// Money of Shop (@e)

package util;

/**
 * An amount of money.
**/
public class Money
{
	/**
	 * The amount in cents.
	**/
	private long cents;
}
