// Product of Shop (@e)

package com.shop;

import util.*;

/**
 * What the shop sells.
**/
public abstract class Product implements Priced
{
	/** */
	protected String title;

	/** */
	public static final int MAX = 10;

	/** */
	private int[] codes = { 1, 2 };

	/** */
	public transient volatile Money cache;

	/** */
	com.other.Thing thing;

	/** */
	public Size size;

	/** */
	public Product()
	{

	}

	/**
	 * A product with its title.
	 *
	 * @param    title  the title
	**/
	public Product(String title)
	{

	}

	/** */
	public abstract double weight();

	/** */
	public static int count()
	{
		return 0;
	}

	/** */
	public synchronized void load(final String path) throws java.io.IOException
	{

	}

	/** */
	public native long checksum();

	/** */
	public final strictfp int[] codesOf(int[][] rows)
	{
		return null;
	}

	/**
	 * The price.
	 *
	 * @param    currency  the currency
	 *                     of the price
	 * @param    at
	 *
	 * @return  the price in that currency
	**/
	public double price(String currency, Money at)
	{
		return 0;
	}

	/**
	 *
	 * @return  the name
	**/
	public String name()
	{
		return null;
	}
}
